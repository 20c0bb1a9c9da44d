/*
 * Owns the home view and opens windows that other screens request by notification. Init() creates
 * the view and only then registers, because Listen() merges the view's listeners with the module's
 * four. A request travels from its notification to a Show... method, which opens the window from
 * its path and fills it.
 */
#include "modules/mainui/main_ui.h"

#include "bridge/admg.h"
#include "config/asset_ctrl.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "framework/notf.h"
#include "framework/util/qo_hand.h"
#include "modules/common/award_window.h"
#include "modules/common/open_window.h"
#include "modules/mainui/get_skin_window.h"
#include "modules/mainui/main_view.h"
#include "modules/mainui/power_window.h"
#include "modules/mainui/skin_window.h"

namespace modules::mainui {

using ::mvc::Notf;

void MainUI::Init() {
  runtime().Get<ADMG>().ShowBanner();
  _view = common::OpenWind<MainView>(runtime(), MainView::PATH);
  QoModule::Init();
}

qoro::mvc::ListenList MainUI::Listen() {
  MainView* view = _view.Get();
  // Without a view the module still answers its own four notifications.
  return {view != nullptr ? view->Listen() : qoro::mvc::ListenList{},
          Notf::SHOW_BOX_AWARD,
          qoro::Bind(this, &MainUI::ShowBoxAward),
          Notf::SHOW_ADD_HERT,
          qoro::Bind(this, &MainUI::ShowAddHert),
          Notf::SHOW_SKIN_SHOP,
          qoro::Bind(this, &MainUI::ShowSkin),
          Notf::SHOW_GETS_SKIN,
          qoro::Bind(this, &MainUI::ShowGetsSkin)};
}

void MainUI::ShowBoxAward(int type, std::shared_ptr<qoro::util::QoHand> call) {
  using common::AwardWindow;
  // A null `call` leaves `done` empty. Otherwise the lambda holds its own shared reference, which
  // keeps the action alive until the award window has finished with it.
  qoro::Delegate<void()> done;
  if (call) done = [call] { call->Invoke(); };
  if (AwardWindow* award = common::OpenWind<AwardWindow>(runtime(), AwardWindow::PATH))
    award->Show(type, std::move(done));
}

void MainUI::ShowAddHert() {
  // OpenWind may give nullptr, in which case the request is dropped; the other openers here do the
  // same.
  if (PowerWindow* power = common::OpenWind<PowerWindow>(runtime(), PowerWindow::PATH)) power->Show();
}

void MainUI::ShowSkin() {
  if (SkinWindow* skin = common::OpenWind<SkinWindow>(runtime(), SkinWindow::PATH)) skin->Show();
}

void MainUI::ShowGetsSkin(int UUID) {
  if (GetSkinWindow* gets = common::OpenWind<GetSkinWindow>(runtime(), GetSkinWindow::PATH)) gets->Show(UUID);
}

void MainUI::OnShow() {
  if (MainView* view = _view.Get()) view->Show();
}

}  // namespace modules::mainui
