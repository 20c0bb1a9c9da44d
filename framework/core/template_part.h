#pragma once

#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"

namespace qoro {

// The one way a component reads a part of its template: the T on the descendant at `path`
// ("comBtns/btnSure"; empty for the reader's own object), where T may be engine::RectTransform.
//
// NeedPart: a part that is missing (no such object, or the object has no T, a plain transform
// where a rect transform belongs included) logs one error naming the template, the object and
// the part, sets `inert` and returns nullptr. Only a reader's first missing part is logged. An
// inert reader sets nothing up, and nothing dereferences its parts later: the reader keeps
// what it read as weak handles or checks `inert` before every use.
// OptionalPart: a part the template may leave out; nullptr without a word when the object is
// absent, one error (the reader stays live) when the object is there without a T.
template <class T>
T* NeedPart(const engine::Component& reader, std::string_view path, bool& inert);
template <class T>
T* OptionalPart(const engine::Component& reader, std::string_view path);

namespace part_detail {

template <class T>
T* On(engine::GameObject& object) {
  if constexpr (std::is_same_v<T, engine::RectTransform>) {
    return object.rectTransform();
  } else {
    return object.template GetComponent<T>();
  }
}
void Missing(const engine::Component& reader, std::string_view path, const std::type_info& part);
void Wrong(const engine::Component& reader, std::string_view path, const std::type_info& part);

}  // namespace part_detail

template <class T>
T* NeedPart(const engine::Component& reader, std::string_view path, bool& inert) {
  engine::GameObject* holder = reader.gameObject().Find(path);
  T* part = holder != nullptr ? part_detail::On<T>(*holder) : nullptr;
  if (part == nullptr) {
    if (!inert) part_detail::Missing(reader, path, typeid(T));
    inert = true;
  }
  return part;
}

template <class T>
T* OptionalPart(const engine::Component& reader, std::string_view path) {
  engine::GameObject* holder = reader.gameObject().Find(path);
  if (holder == nullptr) return nullptr;
  T* part = part_detail::On<T>(*holder);
  if (part == nullptr) part_detail::Wrong(reader, path, typeid(T));
  return part;
}

}  // namespace qoro
