#pragma once

#include <string>
#include <string_view>

#include "compui/qo_wind.h"
#include "config/asset_ctrl.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "framework/core/type_name.h"

namespace modules::fight::main {

// A fresh copy of the window template at `path`, as a scene root; its T, or nullptr (logged,
// the copy dropped) when the template is missing or carries no T.
template <class T>
T* OpenWind(std::string_view path) {
  com::qoro::core::GoAsset made = com::qoro::core::AssetCtrl::GetGo(path, true);
  if (made.instance == nullptr) {
    engine::Log::Error("window '{}': no such template", path);
    return nullptr;
  }
  T* wind = made->GetComponent<T>();
  if (wind == nullptr) {
    engine::Log::Error("window '{}': the template's root carries no {}", path, qoro::TypeName<T>());
    engine::Destroy(made.instance);
  }
  return wind;
}

// Puts the window on the pop-up layer: its manager stacks it, lays the mask and fades it in.
void ShowOnPopup(qoro::compui::QoWind& wind);

// The current level number, as the analytics IDs write it.
std::string LevsText(int offset = 0);

}  // namespace modules::fight::main
