#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "modules/common/once_wind.h"

namespace modules::common {

class ShopItem;

// The tool shop: one item per tool, each a pack for a video. It stays open between offers.
class ShopWindow : public OnceWind {
 public:
  static constexpr const char* PATH = "module/mainui/ShopWindow";

  // Template fields: those of QoWind and "_lisItem" (not read by code).
  static void Describe(engine::ComponentType<ShopWindow>& type);

  void Show();

  const std::vector<engine::Ref<ShopItem>>& items() const { return _lisItem; }

 private:
  std::vector<engine::Ref<ShopItem>> _lisItem;
};

}  // namespace modules::common
