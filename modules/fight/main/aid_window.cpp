#include "modules/fight/main/aid_window.h"

#include "bridge/admg.h"
#include "compui/qo_btns.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "framework/util/qo_hand_acti.h"
#include "gamedata/db.h"
#include "gamedata/saves.h"
#include "modules/fight/main/reward_icon.h"
#include "modules/fight/main/wind_open.h"

namespace modules::fight::main {

void AidWindow::Describe(engine::ComponentType<AidWindow>& type) {
  type.Name("AidWindow")
      .Inherit<QoWind>()
      .Field("_imgIcon", &AidWindow::_imgIcon)
      .Field("_btnSure", &AidWindow::_btnSure);
}

void AidWindow::InitGet() {
  if (auto* button = _btnSure.Get()) button->EvtClick.Add({this, &AidWindow::OnSure});
  QoWind::InitGet();
}

void AidWindow::Show(int UUID, qoro::Delegate<void()> call) {
  if (CloseInert()) return;
  _UUID = UUID;
  _call = std::move(call);
  if (engine::Image* icon = _imgIcon.Get()) icon->SetSprite(RewardIcon(UUID));
  Game::Ins()->Send(mvc::Notf::FIGHT_PEDDLE_SHOW);
  ShowOnPopup(*this);
}

void AidWindow::OnSure(qoro::compui::QoBtns* obj) {
  (void)obj;
  // The tool is given and used as soon as the video was watched, even if the player closes the
  // window in the second before it shows; a window already closing has nothing left to give.
  ADMG::Ins().ShowVideos({[self = engine::Ref<AidWindow>(this)] {
                            if (!self || self->closing()) return;
                            // The tool given and the tool used are one change of the stock.
                            engine::KeyValueStore::Group saves = gamedata::Saves::Together();
                            gamedata::DB::tool->Change(self->_UUID, 1);
                            self->_call();
                          },
                          qoro::util::QoHandActi<>::C(this, qoro::Bind(this, &AidWindow::OnVideoOver))});
}

void AidWindow::OnVideoOver() {
  if (!closing()) HideType(0);
}

void AidWindow::OnHideOver() {
  QoWind::OnHideOver();
  Game::Ins()->Send(mvc::Notf::FIGHT_HIDE_PAUSE);
  engine::Destroy(&gameObject());
}

}  // namespace modules::fight::main
