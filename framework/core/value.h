#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "framework/core/payload.h"

namespace qoro {

class Value;
// An argument list: what a notification carries and what a handle is invoked with.
using Args = std::vector<Value>;

namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<engine::Ref<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
}  // namespace detail

// A value of any other copyable type, kept by exact type.
struct OtherValue {
  const std::type_info* type = nullptr;
  std::shared_ptr<const void> value;

  template <class T>
  const T* Get() const {
    return type != nullptr && *type == typeid(T) ? static_cast<const T*>(value.get()) : nullptr;
  }
};

// One argument of mixed type: null, bool, integer, fraction, text, a scene object or
// component (held weakly), a list, a game data type (Payload) or any other copyable value.
// Read it back with As<T>(), which converts where the game expects it (an integer reads
// as a fraction) and yields nothing on a mismatch.
class Value {
 public:
  enum class Kind { kNull, kBool, kInt, kFloat, kString, kObject, kList, kPayload, kOther };

  Value() = default;
  template <class T>
  requires(!std::is_same_v<std::remove_cvref_t<T>, Value>)
      Value(T&& value) {  // NOLINT: implicit on purpose, Send(name, 1, "x", element)
    Assign(std::forward<T>(value));
  }

  Kind kind() const { return static_cast<Kind>(data_.index()); }
  // True for null and for a scene object that has been destroyed.
  bool IsNull() const;

  // The value as a T, or nothing when it is not one (see value_cast.h for the rules).
  template <class T>
  std::optional<T> As() const;

  // What the value is, for log lines: "int", "string", "object modules::Element", "list".
  std::string Describe() const;

  // Raw access for the conversions; each is valid only for its own kind.
  bool boolValue() const { return std::get<bool>(data_); }
  std::int64_t intValue() const { return std::get<std::int64_t>(data_); }
  double floatValue() const { return std::get<double>(data_); }
  const std::string& stringValue() const { return std::get<std::string>(data_); }
  const engine::Ref<engine::Object>& objectValue() const {
    return std::get<engine::Ref<engine::Object>>(data_);
  }
  const Args& listValue() const { return std::get<Args>(data_); }
  const std::shared_ptr<Payload>& payloadValue() const { return std::get<std::shared_ptr<Payload>>(data_); }
  const OtherValue& otherValue() const { return std::get<OtherValue>(data_); }

 private:
  template <class T>
  void Assign(T&& value);

  std::variant<std::monostate, bool, std::int64_t, double, std::string, engine::Ref<engine::Object>, Args,
               std::shared_ptr<Payload>, OtherValue>
      data_;
};

template <class T>
void Value::Assign(T&& value) {
  using D = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<D, std::nullptr_t>) {
    data_ = std::monostate{};
  } else if constexpr (std::is_same_v<D, bool>) {
    data_ = value;
  } else if constexpr (std::is_enum_v<D>) {
    data_ = static_cast<std::int64_t>(value);
  } else if constexpr (std::is_integral_v<D>) {
    data_ = static_cast<std::int64_t>(value);
  } else if constexpr (std::is_floating_point_v<D>) {
    data_ = static_cast<double>(value);
  } else if constexpr (std::is_convertible_v<const D&, std::string_view>) {
    if constexpr (std::is_pointer_v<D>) {
      if (value == nullptr) return;
    }
    data_ = std::string(std::string_view(value));
  } else if constexpr (detail::IsRef<D>::value) {
    data_ = engine::Ref<engine::Object>(value);
  } else if constexpr (std::is_pointer_v<D> &&
                       std::is_base_of_v<engine::Object, std::remove_cv_t<std::remove_pointer_t<D>>>) {
    if (value != nullptr)
      data_ = engine::Ref<engine::Object>(const_cast<std::remove_cv_t<std::remove_pointer_t<D>>*>(value));
  } else if constexpr (detail::IsSharedPtr<D>::value) {
    static_assert(std::is_base_of_v<Payload, typename D::element_type>,
                  "a shared pointer travels in a Value only when its type derives qoro::Payload");
    if (value) data_ = std::shared_ptr<Payload>(value);
  } else if constexpr (std::is_base_of_v<Payload, D>) {
    data_ = std::shared_ptr<Payload>(std::make_shared<D>(std::forward<T>(value)));
  } else if constexpr (std::is_same_v<D, Args>) {
    data_ = std::forward<T>(value);
  } else if constexpr (detail::IsVector<D>::value) {
    Args list;
    list.reserve(value.size());
    for (const auto& item : value) list.emplace_back(item);
    data_ = std::move(list);
  } else if constexpr (detail::IsOptional<D>::value) {
    if (value) Assign(*std::forward<T>(value));
  } else {
    static_assert(std::is_copy_constructible_v<D>, "a Value holds copyable types only");
    data_ = OtherValue{&typeid(D), std::make_shared<const D>(std::forward<T>(value))};
  }
}

}  // namespace qoro

#include "framework/core/value_cast.h"
