#pragma once

#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

#include "framework/core/handler.h"

namespace qoro::mvc {

// What every Listen() returns: a flat list read as pairs, a notification name followed by
// its handler; a nested listen list may stand in place of a pair and counts as one element.
// A module appends its views' lists to its own pairs, so one registration covers them all:
//   return {Notf::SHOW_MODULE, Bind(this, &Layer::OnShowModule), _view->Listen()};
class ListenList {
 public:
  struct Item {
    Item(const char* name) : item(std::string(name)) {}
    Item(std::string name) : item(std::move(name)) {}
    Item(Handler handler) : item(std::move(handler)) {}
    template <class Receiver, class Method>
    Item(BoundMethod<Receiver, Method> bound) : item(Handler(bound)) {}
    Item(ListenList list) : item(std::move(list.items_)) {}

    std::variant<std::string, Handler, std::vector<Item>> item;
  };

  ListenList() = default;
  ListenList(std::initializer_list<Item> items) : items_(items) {}

  void Add(Item item) { items_.push_back(std::move(item)); }
  const std::vector<Item>& items() const { return items_; }
  bool empty() const { return items_.empty(); }

  // Walks the list as the facade reads it, calling visit(name, handler) for each pair.
  // Elements that do not form a pair are logged and skipped.
  template <class Visit>
  void Walk(Visit&& visit) const {
    Walk(items_, visit);
  }

 private:
  template <class Visit>
  static void Walk(const std::vector<Item>& items, Visit& visit);
  static void LogStray(std::size_t position, const char* what);

  std::vector<Item> items_;
};

template <class Visit>
void ListenList::Walk(const std::vector<Item>& items, Visit& visit) {
  const std::size_t length = items.size();
  std::size_t i = 0;
  while (i < length) {
    const auto& at = items[i].item;
    if (const auto* nested = std::get_if<std::vector<Item>>(&at)) {
      Walk(*nested, visit);
      i += 1;
      continue;
    }
    const auto* name = std::get_if<std::string>(&at);
    if (name == nullptr) {
      LogStray(i, "a handler where a notification name was expected");
      i += 1;
      continue;
    }
    if (i + 1 >= length) {
      LogStray(i, "a notification name without a handler at the end");
      break;
    }
    if (const auto* handler = std::get_if<Handler>(&items[i + 1].item)) visit(*name, *handler);
    i += 2;
  }
}

}  // namespace qoro::mvc
