/*
 * Shows the picture of one skin and supplies the reward, adding that skin to the saved data, that
 * the video window base asks for.
 */
#include "modules/mainui/get_skin_window.h"

#include <string>

#include "bridge/admg.h"
#include "compui/qo_btns.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/raw_image.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "framework/util/qo_hand_acti.h"
#include "gamedata/db.h"
#include "modules/common/open_window.h"

namespace modules::mainui {

using gamedata::DB;

void GetSkinWindow::Describe(engine::ComponentType<GetSkinWindow>& type) {
  type.Name("GetSkinWindow")
      .Inherit<QoWind>()
      .Field("_btnADAD", &GetSkinWindow::_btnADAD)
      .Field("_imgSkin", &GetSkinWindow::_imgSkin);
}

void GetSkinWindow::Show(int UUID) {
  if (CloseInert()) return;
  _UUID = UUID;
  // The number completes the path: UUID 3 loads "module/skin/bg3".
  if (engine::RawImage* image = _imgSkin.Get())
    image->SetTexture(engine::AssetStore::Current().LoadTexture(SKIN + std::to_string(UUID)));
  common::ShowOnPopup(*this);
}

common::VideoPay GetSkinWindow::VideoReward() {
  // The id is copied into the reward, so it needs nothing from this window, which is destroyed
  // when hidden.
  return {"", [uuid = _UUID] { DB::skin->AddSkin(uuid); }};
}

}  // namespace modules::mainui
