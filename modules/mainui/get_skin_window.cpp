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

namespace modules::mainui {

using gamedata::DB;

void GetSkinWindow::Describe(engine::ComponentType<GetSkinWindow>& type) {
  type.Name("GetSkinWindow")
      .Inherit<QoWind>()
      .Field("_btnADAD", &GetSkinWindow::_btnADAD)
      .Field("_imgSkin", &GetSkinWindow::_imgSkin);
}

void GetSkinWindow::InitSet() {
  if (qoro::compui::QoBtns* button = _btnADAD.Get()) button->EvtClick.Add({this, &GetSkinWindow::OnADAD});
  QoWind::InitSet();
}

void GetSkinWindow::Show(int UUID) {
  if (CloseInert()) return;
  _UUID = UUID;
  if (engine::RawImage* image = _imgSkin.Get())
    image->SetTexture(engine::AssetStore::Current().LoadTexture(SKIN + std::to_string(UUID)));
  Game::Ins()->Send(mvc::Notf::ADD_LAYER_UI, &transform(), "popop");
}

void GetSkinWindow::OnADAD(qoro::compui::QoBtns* obj) {
  (void)obj;
  ADMG::Ins().ShowVideos({[uuid = _UUID] { DB::skin->AddSkin(uuid); },
                          qoro::util::QoHandActi<>::C(this, {this, &GetSkinWindow::OnVideoOver})});
}

void GetSkinWindow::OnVideoOver() { HideType(0); }

void GetSkinWindow::OnHideOver() {
  QoWind::OnHideOver();
  engine::Destroy(&gameObject());
}

}  // namespace modules::mainui
