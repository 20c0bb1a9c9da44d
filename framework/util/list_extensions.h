#pragma once

#include <algorithm>
#include <cassert>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "framework/util/qo_array.h"
#include "framework/util/sort_on_members.h"

namespace qoro::extensions {

// Array-style operations on lists.
struct ListExtensions {
  // Shortens the list to `length`, or appends empty values (zero, null) up to it.
  template <class T>
  static std::vector<T>& SetLength(std::vector<T>& list, int length) {
    assert(length >= 0 && "SetLength needs a length of zero or more");
    list.resize(static_cast<std::size_t>(std::max(length, 0)));
    return list;
  }

  // Removes `count` elements at `index`, inserts `add` there and returns the removed ones.
  // `index` + `count` must not exceed the length.
  template <class T>
  static std::vector<T> splice(std::vector<T>& list, int index, int count, const std::vector<T>& add = {}) {
    assert(index >= 0 && count >= 0 && static_cast<std::size_t>(index + count) <= list.size() &&
           "splice reaches past the end of the list");
    const auto begin = list.begin() + std::clamp<std::ptrdiff_t>(index, 0, std::ssize(list));
    const auto end = begin + std::clamp<std::ptrdiff_t>(count, 0, list.end() - begin);
    std::vector<T> removed(begin, end);
    const auto at = list.erase(begin, end);
    list.insert(at, add.begin(), add.end());
    return removed;
  }

  // Removes and returns the first element; the list must not be empty.
  template <class T>
  static T shift(std::vector<T>& list) {
    assert(!list.empty() && "shift of an empty list");
    T first = std::move(list.front());
    list.erase(list.begin());
    return first;
  }

  // Removes and returns the last element; the list must not be empty.
  template <class T>
  static T pop(std::vector<T>& list) {
    assert(!list.empty() && "pop of an empty list");
    T last = std::move(list.back());
    list.pop_back();
    return last;
  }

  // An element at a uniformly drawn position (engine random); the list must not be empty.
  template <class T>
  static const T& GetRandom(const std::vector<T>& list) {
    assert(!list.empty() && "GetRandom of an empty list");
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
  }

  // Sorts in place by named members (see SortOnMembers). With the DESCENDING (= NUMERIC)
  // bit a key compares the members by their own order, largest first; without it by their
  // text forms, ascending. Unknown names tie. Not stable.
  template <class T>
  static void sortOn(std::vector<T>& list, const std::string& targets, int options = 0) {
    sortOn(list, std::vector<std::string>{targets}, std::vector<int>{options});
  }
  template <class T>
  static void sortOn(std::vector<T>& list, const std::vector<std::string>& targets, int options = 0) {
    sortOn(list, targets, std::vector<int>(targets.size(), options));
  }
  template <class T>
  static void sortOn(std::vector<T>& list, const std::vector<std::string>& targets,
                     const std::vector<int>& options);
};

template <class T>
void ListExtensions::sortOn(std::vector<T>& list, const std::vector<std::string>& targets,
                            const std::vector<int>& options) {
  if (list.size() < 2) return;
  std::vector<const typename SortOnMembers<T>::Getter*> getters;
  for (const std::string& name : targets) getters.push_back(SortOnMembers<T>::Find(name));

  // Read every key once, then sort positions.
  std::vector<std::vector<SortKey>> keys(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    for (const auto* get : getters) keys[i].push_back(get ? (*get)(list[i]) : SortKey{});
  }
  std::vector<std::size_t> order(list.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    for (std::size_t k = 0; k < getters.size(); ++k) {
      const int option = k < options.size() ? options[k] : 0;
      const int result = (option & ::qoro::util::QoArray::DESCENDING) != 0
                             ? SortKey::CompareNatural(keys[b][k], keys[a][k])
                             : SortKey::CompareText(keys[a][k], keys[b][k]);
      if (result != 0) return result < 0;
    }
    return false;
  });
  std::vector<T> sorted;
  sorted.reserve(list.size());
  for (std::size_t i : order) sorted.push_back(std::move(list[i]));
  list = std::move(sorted);
}

}  // namespace qoro::extensions
