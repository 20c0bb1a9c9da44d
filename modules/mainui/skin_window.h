#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "modules/common/once_wind.h"

namespace modules::mainui {

class SkinWindItem;

// The skin shop: six tiles in skin order. Owned skins are chosen with a click, locked ones
// open the purchase window; a purchase made meanwhile redraws its tile at once. Exactly one
// tile carries the "in use" mark. Used once: destroyed when hidden.
class SkinWindow : public common::OnceWind {
 public:
  static constexpr const char* PATH = "module/mainui/SkinWindow";

  // Template fields: those of QoWind and "_lisItem" (the tiles; index k - 1 is skin k).
  static void Describe(engine::ComponentType<SkinWindow>& type);

  void Show();
  void OnHideOver() override;

  const std::vector<engine::Ref<SkinWindItem>>& lisItem() const { return _lisItem; }
  SkinWindItem* nows() const { return _nows.Get(); }

 protected:
  void InitSet() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnSelect(SkinWindItem* item);
  void OnSkinGets(int UUID);
  void DegSkinGets();

  std::vector<engine::Ref<SkinWindItem>> _lisItem;
  engine::Ref<SkinWindItem> _nows;
  bool _listening = false;
};

}  // namespace modules::mainui
