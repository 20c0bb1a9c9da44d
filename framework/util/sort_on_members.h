#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace qoro::extensions {

// One member value as sortOn compares it: by its own order (numbers by value, text by
// characters) or by its text form.
struct SortKey {
  std::variant<std::monostate, bool, std::int64_t, double, std::string> natural;
  std::string text;

  template <class V>
  static SortKey Of(const V& value) {
    if constexpr (std::is_same_v<V, bool>) {
      return {value, value ? "True" : "False"};
    } else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>) {
      auto number = static_cast<std::int64_t>(value);
      return {number, std::to_string(number)};
    } else if constexpr (std::is_floating_point_v<V>) {
      return {static_cast<double>(value), fmt::format("{}", value)};
    } else {
      std::string text{std::string_view(value)};
      return {text, text};
    }
  }

  // Natural order: <0, 0, >0. An empty key ties with everything.
  static int CompareNatural(const SortKey& a, const SortKey& b);
  // Ordinal order of the text forms (by character codes, case-sensitive).
  static int CompareText(const SortKey& a, const SortKey& b);
};

// The members sortOn can sort a T by, found by name: properties (getters) first, then fields.
// Register them once, next to the type:
//   SortOnMembers<Rank>::Field("score", &Rank::score);
//   SortOnMembers<Rank>::Property("name", [](const Rank& r) { return r.Name(); });
template <class T>
class SortOnMembers {
 public:
  using Getter = std::function<SortKey(const T&)>;

  template <class F>
  static void Property(std::string name, F get) {
    properties()[std::move(name)] = [get](const T& item) { return SortKey::Of(get(item)); };
  }
  template <class M>
  static void Field(std::string name, M T::*field) {
    fields()[std::move(name)] = [field](const T& item) { return SortKey::Of(item.*field); };
  }
  // nullptr when T has no member of that name.
  static const Getter* Find(std::string_view name) {
    if (auto found = properties().find(name); found != properties().end()) return &found->second;
    if (auto found = fields().find(name); found != fields().end()) return &found->second;
    return nullptr;
  }

 private:
  static std::map<std::string, Getter, std::less<>>& properties() {
    static std::map<std::string, Getter, std::less<>> map;
    return map;
  }
  static std::map<std::string, Getter, std::less<>>& fields() {
    static std::map<std::string, Getter, std::less<>> map;
    return map;
  }
};

}  // namespace qoro::extensions
