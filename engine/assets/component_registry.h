#pragma once

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/field_context.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {

// How template values become C++ values, and which component types templates may name.
//
// A component type describes itself next to its class, private fields included:
//
//   class Spinner : public engine::Component {
//    public:
//     static void Describe(engine::ComponentType<Spinner>& type) {
//       type.Name("Spinner").Field("speed", &Spinner::speed_).Property("color", &Spinner::SetColor);
//     }
//    private:
//     float speed_ = 90;
//   };
//
// and a module's registration function lists its types: registry.Register<Spinner>().
// Registration is explicit (static libraries drop unreferenced self-registering objects).

class ComponentRegistry;

// One serialised field: converts a template value and stores it on a component.
struct FieldInfo {
  std::string name;
  // False when the value was refused; the context's TakeFailure() says why.
  std::function<bool(Component&, const nlohmann::json&, FieldContext&)> apply;
};

// A registered component type: its template name, how to add one, its fields in order.
class ComponentTypeInfo {
 public:
  virtual ~ComponentTypeInfo() = default;

  const std::string& name() const { return name_; }
  std::type_index type() const { return type_; }
  const std::vector<FieldInfo>& fields() const { return fields_; }
  const FieldInfo* FindField(std::string_view name) const;
  // Adds a default-made component of this type to the object.
  Component* AddTo(GameObject& object) const { return add_(object); }

 protected:
  explicit ComponentTypeInfo(std::type_index type) : type_(type) {}
  // A field of the same name (say, from a base class) is replaced.
  void AddField(FieldInfo field);

  std::string name_;
  std::type_index type_;
  std::vector<FieldInfo> fields_;
  Component* (*add_)(GameObject&) = nullptr;

 private:
  friend class ComponentRegistry;
};

// What T's static Describe fills in.
template <class T>
class ComponentType final : public ComponentTypeInfo {
 public:
  ComponentType() : ComponentTypeInfo(typeid(T)) {}

  // The type's name in templates ("Image", "QoWind").
  ComponentType& Name(std::string name) {
    name_ = std::move(name);
    return *this;
  }

  // A data member of T (or of a base of T), set directly.
  template <class M, class C>
  ComponentType& Field(std::string name, M C::*member);

  // A setter of T, called with the converted value: void SetColor(Color) or (const Color&).
  template <class C, class R, class V>
  ComponentType& Property(std::string name, R (C::*setter)(V));

  // Anything else: the function reads the raw value; returns false after context.Fail(...).
  ComponentType& Custom(std::string name, std::function<bool(T&, const nlohmann::json&, FieldContext&)> read);

  // Takes over the fields a base class describes (the base needs a Describe, not a registration).
  template <class B>
  ComponentType& Inherit();
};

// The converter of one C++ value type.
template <class V>
using FieldConverter = std::function<std::optional<V>(const nlohmann::json&, FieldContext&)>;

class ComponentRegistry {
 public:
  // Comes with converters for bool, integers, float, double, std::string, Color, glm::vec2/3/4,
  // nlohmann::json, and sprite / texture / audio clip / font / template paths (resolved through
  // the store). Refs to objects or components, std::vector, std::optional and enums (as
  // integers) work for every type without a converter of their own.
  ComponentRegistry();
  ComponentRegistry(const ComponentRegistry&) = delete;
  ComponentRegistry& operator=(const ComponentRegistry&) = delete;

  // The process-wide registry the asset store builds with; it starts with the engine's own
  // component types (RegisterEngineComponents).
  static ComponentRegistry& Global();

  // Registers T under the name its Describe gives. Registering T again changes nothing; a
  // name already taken by another type is refused with an error.
  template <class T>
  void Register();

  const ComponentTypeInfo* Find(std::string_view name) const;
  const ComponentTypeInfo* Find(std::type_index type) const;
  // The registered name of a type, for messages ("a component" when it has none).
  std::string DescribeType(std::type_index type) const;

  // Adds (or replaces) the converter for fields of type V.
  template <class V>
  void AddConverter(FieldConverter<V> converter);
  // A converter for enum E from its names (and from its integer values).
  template <class E>
  void AddEnum(std::vector<std::pair<std::string, E>> names);

  // Converts a template value to a V; nothing, after context.Fail(reason), when it does not fit.
  template <class V>
  std::optional<V> Convert(const nlohmann::json& value, FieldContext& context) const;

 private:
  void Add(std::unique_ptr<ComponentTypeInfo> type);
  template <class V>
  const FieldConverter<V>* FindConverter() const;
  template <class V>
  std::optional<V> ConvertWithoutConverter(const nlohmann::json& value, FieldContext& context) const;
  template <class U>
  std::optional<Ref<U>> ConvertRef(const nlohmann::json& value, FieldContext& context) const;

  std::vector<std::unique_ptr<ComponentTypeInfo>> types_;
  std::unordered_map<std::string, ComponentTypeInfo*> by_name_;
  std::unordered_map<std::type_index, ComponentTypeInfo*> by_type_;
  std::vector<std::shared_ptr<void>> converters_;  // by detail::TypeSlot<V>()
};

// ---- implementation ----

namespace detail {

template <class V>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<Ref<U>> : std::true_type {
  using Target = U;
};
template <class V>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {
  using Element = E;
};
template <class V>
struct IsOptional : std::false_type {};
template <class E>
struct IsOptional<std::optional<E>> : std::true_type {
  using Element = E;
};

// A small number per C++ value type, so converter lookups index a vector instead of hashing
// type names on every field.
std::size_t NextTypeSlot();
template <class V>
std::size_t TypeSlot() {
  static const std::size_t slot = NextTypeSlot();
  return slot;
}

}  // namespace detail

template <class T>
template <class M, class C>
ComponentType<T>& ComponentType<T>::Field(std::string name, M C::*member) {
  static_assert(std::is_base_of_v<C, T>, "Field needs a member of the described type or of its base");
  AddField(
      {std::move(name), [member](Component& component, const nlohmann::json& value, FieldContext& context) {
         std::optional<M> converted = context.registry().template Convert<M>(value, context);
         if (!converted) return false;
         static_cast<T&>(component).*member = std::move(*converted);
         return true;
       }});
  return *this;
}

template <class T>
template <class C, class R, class V>
ComponentType<T>& ComponentType<T>::Property(std::string name, R (C::*setter)(V)) {
  static_assert(std::is_base_of_v<C, T>, "Property needs a setter of the described type or of its base");
  using Value = std::remove_cvref_t<V>;
  AddField(
      {std::move(name), [setter](Component& component, const nlohmann::json& value, FieldContext& context) {
         std::optional<Value> converted = context.registry().template Convert<Value>(value, context);
         if (!converted) return false;
         (static_cast<T&>(component).*setter)(std::move(*converted));
         return true;
       }});
  return *this;
}

template <class T>
ComponentType<T>& ComponentType<T>::Custom(
    std::string name, std::function<bool(T&, const nlohmann::json&, FieldContext&)> read) {
  AddField({std::move(name), [read = std::move(read)](Component& component, const nlohmann::json& value,
                                                      FieldContext& context) {
              return read(static_cast<T&>(component), value, context);
            }});
  return *this;
}

template <class T>
template <class B>
ComponentType<T>& ComponentType<T>::Inherit() {
  static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Inherit needs a base class of the type");
  ComponentType<B> base;
  B::Describe(base);
  // The base's fields cast to B&, which a T is.
  for (const FieldInfo& field : base.fields()) AddField(field);
  return *this;
}

template <class T>
void ComponentRegistry::Register() {
  static_assert(std::is_base_of_v<Component, T>, "Register needs a Component type");
  static_assert(std::is_default_constructible_v<T>,
                "template components are made with their default constructor");
  if (by_type_.count(typeid(T)) != 0) return;
  auto type = std::make_unique<ComponentType<T>>();
  T::Describe(*type);
  type->add_ = [](GameObject& object) -> Component* { return object.AddComponent<T>(); };
  Add(std::move(type));
}

template <class V>
void ComponentRegistry::AddConverter(FieldConverter<V> converter) {
  const std::size_t slot = detail::TypeSlot<V>();
  if (converters_.size() <= slot) converters_.resize(slot + 1);
  converters_[slot] = std::make_shared<FieldConverter<V>>(std::move(converter));
}

template <class E>
void ComponentRegistry::AddEnum(std::vector<std::pair<std::string, E>> names) {
  static_assert(std::is_enum_v<E>, "AddEnum needs an enum type");
  AddConverter<E>(
      [names = std::move(names)](const nlohmann::json& value, FieldContext& context) -> std::optional<E> {
        if (value.is_string()) {
          for (const auto& [name, e] : names) {
            if (value.get<std::string>() == name) return e;
          }
        } else if (value.is_number_integer()) {
          for (const auto& [name, e] : names) {
            if (value.get<long long>() == static_cast<long long>(e)) return e;
          }
        }
        std::string known;
        for (const auto& [name, e] : names) known += (known.empty() ? "" : ", ") + name;
        return context.Fail("expected one of " + known);
      });
}

template <class V>
const FieldConverter<V>* ComponentRegistry::FindConverter() const {
  const std::size_t slot = detail::TypeSlot<V>();
  return slot < converters_.size() ? static_cast<const FieldConverter<V>*>(converters_[slot].get()) : nullptr;
}

template <class V>
std::optional<V> ComponentRegistry::Convert(const nlohmann::json& value, FieldContext& context) const {
  if (const FieldConverter<V>* converter = FindConverter<V>()) return (*converter)(value, context);
  return ConvertWithoutConverter<V>(value, context);
}

template <class V>
std::optional<V> ComponentRegistry::ConvertWithoutConverter(const nlohmann::json& value,
                                                            FieldContext& context) const {
  if constexpr (detail::IsRef<V>::value) {
    return ConvertRef<typename detail::IsRef<V>::Target>(value, context);
  } else if constexpr (detail::IsVector<V>::value) {
    using Element = typename detail::IsVector<V>::Element;
    if (!value.is_array()) return context.Fail("expected an array");
    V list;
    list.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      std::optional<Element> item = Convert<Element>(value[i], context);
      if (!item) return context.Fail(fmt::format("item {}: {}", i, context.TakeFailure()));
      list.push_back(std::move(*item));
    }
    return list;
  } else if constexpr (detail::IsOptional<V>::value) {
    if (value.is_null()) return std::optional<V>(std::in_place);
    auto inner = Convert<typename detail::IsOptional<V>::Element>(value, context);
    if (!inner) return std::nullopt;
    return V(std::move(*inner));
  } else if constexpr (std::is_enum_v<V>) {
    if (!value.is_number_integer()) return context.Fail("expected an integer");
    return static_cast<V>(value.get<std::underlying_type_t<V>>());
  } else {
    return context.Fail(
        fmt::format("no converter is registered for this field's C++ type ({})", typeid(V).name()));
  }
}

template <class U>
std::optional<Ref<U>> ComponentRegistry::ConvertRef(const nlohmann::json& value,
                                                    FieldContext& context) const {
  if (value.is_null()) return Ref<U>();
  if (!value.is_string()) return context.Fail("expected a path to an object of this template, or null");
  const std::string path = value.get<std::string>();
  GameObject* target = context.FindObject(path);
  if (target == nullptr)
    return context.Fail(fmt::format("dangling reference: '{}' is no object of this template", path));
  if constexpr (std::is_same_v<U, GameObject>) {
    return Ref<GameObject>(target);
  } else {
    U* component = target->GetComponent<U>();
    if (component == nullptr) {
      return context.Fail(fmt::format("dangling reference: '{}' has no {}", path, DescribeType(typeid(U))));
    }
    return Ref<U>(component);
  }
}

}  // namespace engine
