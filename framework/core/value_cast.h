#pragma once

// Conversions from a Value to the parameter types handlers take. Included by value.h.
//   null      -> Ref<T> (empty), T* (nullptr), shared_ptr<T> (nullptr), optional<T> (nullopt)
//   bool      -> bool
//   int       -> any integer type that holds it, enums, float, double
//   float     -> float, double (never to an integer)
//   string    -> std::string, std::string_view (valid while the Value lives)
//   object    -> Ref<T> / T* when the object is a T; a destroyed object reads as empty
//   list      -> Args, std::vector<T> when every element converts
//   payload   -> shared_ptr<T> or T when the payload is a T (or derives from it)
//   other     -> exactly the stored type
// Anything else is a mismatch: nullopt.

#include <limits>

namespace qoro {

template <class T>
std::optional<T> ValueCast(const Value& value);

namespace detail {

template <class T>
std::optional<T> CastObject(const Value& value) {
  // T is Ref<U> or U*.
  using U = std::conditional_t<IsRef<T>::value, typename std::pointer_traits<T>::element_type,
                               std::remove_pointer_t<T>>;
  if (value.kind() == Value::Kind::kNull) return T{};
  if (value.kind() != Value::Kind::kObject) return std::nullopt;
  engine::Object* target = value.objectValue().Get();
  if (target == nullptr) return T{};
  auto* typed = dynamic_cast<std::remove_cv_t<U>*>(target);
  if (typed == nullptr) return std::nullopt;
  return T(typed);
}

}  // namespace detail

template <class T>
std::optional<T> ValueCast(const Value& value) {
  using K = Value::Kind;
  if constexpr (std::is_same_v<T, Value>) {
    return value;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (value.kind() == K::kBool) return value.boolValue();
    return std::nullopt;
  } else if constexpr (std::is_enum_v<T>) {
    if (value.kind() == K::kInt) return static_cast<T>(value.intValue());
    return std::nullopt;
  } else if constexpr (std::is_integral_v<T>) {
    if (value.kind() != K::kInt) return std::nullopt;
    std::int64_t number = value.intValue();
    if constexpr (std::is_signed_v<T>) {
      if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max())
        return std::nullopt;
    } else {
      if (number < 0 || static_cast<std::uint64_t>(number) > std::numeric_limits<T>::max())
        return std::nullopt;
    }
    return static_cast<T>(number);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (value.kind() == K::kInt) return static_cast<T>(value.intValue());
    if (value.kind() == K::kFloat) return static_cast<T>(value.floatValue());
    return std::nullopt;
  } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
    if (value.kind() == K::kString) return T(value.stringValue());
    return std::nullopt;
  } else if constexpr (detail::IsRef<T>::value) {
    return detail::CastObject<T>(value);
  } else if constexpr (std::is_pointer_v<T> &&
                       std::is_base_of_v<engine::Object, std::remove_cv_t<std::remove_pointer_t<T>>>) {
    return detail::CastObject<T>(value);
  } else if constexpr (detail::IsSharedPtr<T>::value) {
    using U = typename T::element_type;
    static_assert(std::is_base_of_v<Payload, U>,
                  "shared pointers come out of a Value only for qoro::Payload types");
    if (value.kind() == K::kNull) return T{};
    if (value.kind() != K::kPayload) return std::nullopt;
    auto typed = std::dynamic_pointer_cast<U>(value.payloadValue());
    if (!typed) return std::nullopt;
    return typed;
  } else if constexpr (std::is_base_of_v<Payload, T>) {
    if (value.kind() != K::kPayload) return std::nullopt;
    const auto* typed = dynamic_cast<const T*>(value.payloadValue().get());
    if (typed == nullptr) return std::nullopt;
    return *typed;
  } else if constexpr (std::is_same_v<T, Args>) {
    if (value.kind() == K::kList) return value.listValue();
    return std::nullopt;
  } else if constexpr (detail::IsVector<T>::value) {
    if (value.kind() != K::kList) return std::nullopt;
    T list;
    list.reserve(value.listValue().size());
    for (const Value& item : value.listValue()) {
      auto converted = ValueCast<typename T::value_type>(item);
      if (!converted) return std::nullopt;
      list.push_back(std::move(*converted));
    }
    return list;
  } else if constexpr (detail::IsOptional<T>::value) {
    if (value.IsNull()) return T{std::nullopt};
    auto inner = ValueCast<typename T::value_type>(value);
    if (!inner) return std::nullopt;
    return T{std::move(*inner)};
  } else {
    if (value.kind() != K::kOther) return std::nullopt;
    if (const T* stored = value.otherValue().template Get<T>()) return *stored;
    return std::nullopt;
  }
}

template <class T>
std::optional<T> Value::As() const {
  return ValueCast<T>(*this);
}

}  // namespace qoro
