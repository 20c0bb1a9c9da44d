#pragma once

#include <string>
#include <typeinfo>

namespace qoro {

// Readable C++ type name for log lines ("modules::Element", "int").
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
  return TypeName(typeid(T));
}

// The type name without its namespaces ("Element"); names new scene objects.
std::string ShortTypeName(const std::type_info& type);

}  // namespace qoro
