#include "framework/core/value.h"

#include "framework/core/type_name.h"

namespace qoro {

bool Value::IsNull() const {
  if (kind() == Kind::kNull) return true;
  return kind() == Kind::kObject && !objectValue().Alive();
}

std::string Value::Describe() const {
  switch (kind()) {
    case Kind::kNull:
      return "null";
    case Kind::kBool:
      return "bool";
    case Kind::kInt:
      return "int";
    case Kind::kFloat:
      return "float";
    case Kind::kString:
      return "string";
    case Kind::kObject: {
      engine::Object* target = objectValue().Get();
      return target ? "object " + TypeName(typeid(*target)) : std::string("destroyed object");
    }
    case Kind::kList:
      return "list";
    case Kind::kPayload: {
      const Payload& payload = *payloadValue();
      return TypeName(typeid(payload));
    }
    case Kind::kOther:
      return TypeName(*otherValue().type);
  }
  return "?";
}

}  // namespace qoro
