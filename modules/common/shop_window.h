#pragma once

#include <vector>

#include "compui/qo_wind.h"
#include "engine/core/ref.h"

namespace modules::common {

class ShopItem;

// The tool shop: one item per tool, each a pack for a video. It stays open between offers.
class ShopWindow : public qoro::compui::QoWind {
 public:
  static constexpr const char* PATH = "module/mainui/ShopWindow";

  // Template fields: those of QoWind and "_lisItem" (not read by code).
  static void Describe(engine::ComponentType<ShopWindow>& type);

  void Show();
  void OnHideOver() override;

  const std::vector<engine::Ref<ShopItem>>& items() const { return _lisItem; }

 private:
  std::vector<engine::Ref<ShopItem>> _lisItem;
};

}  // namespace modules::common
