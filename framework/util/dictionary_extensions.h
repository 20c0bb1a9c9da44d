#pragma once

#include <utility>

namespace qoro::extensions {

// Forgiving map access.
struct DictionaryExtensions {
  // The value under `keys`, or the empty value (0, false, null, "") when it is absent.
  template <class Map, class Key>
  static typename Map::mapped_type Get(const Map& dict, const Key& keys) {
    auto found = dict.find(keys);
    return found == dict.end() ? typename Map::mapped_type{} : found->second;
  }

  // Stores `value` under `keys`, adding the key or replacing its value.
  template <class Map, class Key, class V>
  static void Set(Map& dict, Key&& keys, V&& value) {
    dict.insert_or_assign(std::forward<Key>(keys), std::forward<V>(value));
  }
};

}  // namespace qoro::extensions
