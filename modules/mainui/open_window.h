#pragma once

#include <string_view>

#include "config/asset_ctrl.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "framework/core/type_name.h"

namespace modules::mainui {

// The component T of a fresh instance of the template at `path`, or nullptr with one logged
// error naming what was missing (the instance, if any, is destroyed again).
template <class T>
T* OpenWindow(std::string_view path) {
  com::qoro::core::GoAsset made = com::qoro::core::AssetCtrl::GetGo(path, true);
  if (made.instance == nullptr) {
    engine::Log::Error("'{}' could not be opened: no such template", path);
    return nullptr;
  }
  T* window = made->GetComponent<T>();
  if (window == nullptr) {
    engine::Log::Error("template '{}' has no {} on its root", path, qoro::TypeName<T>());
    engine::Destroy(made.instance);
  }
  return window;
}

}  // namespace modules::mainui
