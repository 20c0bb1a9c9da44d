#pragma once

#include <string>
#include <string_view>

#include "compui/qo_wind.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "framework/core/type_name.h"
#include "modules/layer/layer_name.h"

namespace modules::common {

// A fresh copy of the template at `path` as a root of `runtime`'s scene that the caller owns, or
// nullptr with one logged error naming the path and why.
engine::GameObject* OpenCopy(engine::Runtime& runtime, std::string_view path);
// Logs that the copy of `path` lacks a `type` on its root and destroys it.
void DropCopy(engine::GameObject& made, std::string_view path, const std::string& type);

// Puts a view or window on the UI layer `layer` (a LayerName) with "ADD_LAYER_UI"; on "popop"
// and "alert" that layer's window manager stacks it, lays the mask and fades it in.
void ShowOnLayer(engine::Component& view, const char* layer);
inline void ShowOnPopup(engine::Component& wind) { ShowOnLayer(wind, layer::LayerName::POPOP); }

// The one way to open a window (or a view) from its template: the T on the root of a fresh
// copy; nullptr, with one logged error and the copy dropped, when the template is missing or
// its root carries no T. Windows put themselves on their layer in their Show(); the form with
// `layer` puts the copy there at once.
template <class T>
T* OpenWind(engine::Runtime& runtime, std::string_view path) {
  engine::GameObject* made = OpenCopy(runtime, path);
  if (made == nullptr) return nullptr;
  T* wind = made->GetComponent<T>();
  if (wind == nullptr) DropCopy(*made, path, qoro::TypeName<T>());
  return wind;
}

template <class T>
T* OpenWind(engine::Runtime& runtime, std::string_view path, const char* layer) {
  T* wind = OpenWind<T>(runtime, path);
  if (wind != nullptr) ShowOnLayer(*wind, layer);
  return wind;
}

// The current level number, as the analytics IDs write it.
std::string LevsText(int offset = 0);

}  // namespace modules::common
