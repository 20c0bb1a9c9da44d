#pragma once

#include "compui/qo_wind.h"
#include "engine/core/game_object.h"

namespace modules::common {

// A game window used once: each opening is a fresh copy of its template (OpenWind), destroyed
// when its close fade ends. A window that does more then overrides OnHideOver and ends with
// this one. (A window kept for reuse, the alert, derives QoWind itself.)
class OnceWind : public qoro::compui::QoWind {
 public:
  void OnHideOver() override { engine::Destroy(&gameObject()); }
};

}  // namespace modules::common
