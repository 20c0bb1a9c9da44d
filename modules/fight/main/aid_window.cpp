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
#include "modules/common/open_window.h"
#include "modules/common/reward_icon.h"

namespace modules::fight::main {

void AidWindow::Describe(engine::ComponentType<AidWindow>& type) {
  type.Name("AidWindow")
      .Inherit<QoWind>()
      .Field("_imgIcon", &AidWindow::_imgIcon)
      .Field("_btnSure", &AidWindow::_btnSure);
}

void AidWindow::Show(int UUID, qoro::Delegate<void()> call) {
  if (CloseInert()) return;
  _UUID = UUID;
  _call = std::move(call);
  if (engine::Image* icon = _imgIcon.Get()) icon->SetSprite(common::RewardIcon(UUID));
  Game::Ins()->Send(mvc::Notf::FIGHT_PEDDLE_SHOW);
  common::ShowOnPopup(*this);
}

// The tool is given and used as soon as the video was watched, even if the player closes the
// window in the second before it shows; a window already closing has nothing left to give. The
// tool given and the tool used are one change of the stock.
common::VideoPay AidWindow::VideoReward() {
  return {"",
          [this] {
            gamedata::DB::tool->Change(_UUID, 1);
            _call();
          },
          true};
}

void AidWindow::OnHideOver() {
  Game::Ins()->Send(mvc::Notf::FIGHT_HIDE_PAUSE);
  VideoWind::OnHideOver();
}

}  // namespace modules::fight::main
