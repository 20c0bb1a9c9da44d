/*
 * Keeps the skin tiles in step with the saved choice and with purchases made while the window is
 * up. InitSet starts listening for SKIN_GETS, Start marks the tile in use and hooks up the clicks,
 * and OnSelect moves the mark afterwards through _nows. Hiding and destruction both end the
 * listening.
 */
#include "modules/mainui/skin_window.h"

#include "bridge/admg.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "framework/core/callable.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "gamedata/db.h"
#include "modules/common/open_window.h"
#include "modules/mainui/skin_wind_item.h"

namespace modules::mainui {

using gamedata::DB;
using mvc::Notf;

void SkinWindow::Describe(engine::ComponentType<SkinWindow>& type) {
  type.Name("SkinWindow").Inherit<QoWind>().Field("_lisItem", &SkinWindow::_lisItem);
}

void SkinWindow::InitSet() {
  if (Game* game = Game::Ins()) {
    game->RegNotf(Notf::SKIN_GETS, qoro::Bind(this, &SkinWindow::OnSkinGets));
    _listening = true;
  }
  QoWind::InitSet();
}

void SkinWindow::Show() {
  if (CloseInert()) return;
  common::ShowOnPopup(*this);
  ADMG::Ins().ShowInsert();
}

void SkinWindow::Start() {
  const int cur = DB::skin->GetSkin();
  for (std::size_t i = 0; i < _lisItem.size(); ++i) {
    SkinWindItem* item = _lisItem[i].Get();
    if (item == nullptr) continue;
    if (item->UUID != static_cast<int>(i) + 1)
      engine::Log::Error("template '{}': the tile at {} shows skin {}", PATH, i, item->UUID);
    item->EvtClick.Add({this, &SkinWindow::OnSelect});
    // Start gives _nows its first value; OnSelect needs it to know which tile loses the mark.
    if (item->UUID == cur) {
      item->Select(true);
      _nows = item;
    } else {
      item->Select(false);
    }
  }
}

void SkinWindow::OnSelect(SkinWindItem* item) {
  // A second click on the tile in use must stop here, or the next line would clear its own mark.
  if (item == _nows.Get()) return;
  if (SkinWindItem* nows = _nows.Get()) nows->Select(false);
  _nows = item;
}

void SkinWindow::OnSkinGets(int UUID) {
  if (UUID < 1 || UUID > static_cast<int>(_lisItem.size())) {
    engine::Log::Error("skin window: no tile for skin {}", UUID);
    return;
  }
  // Passing the tile its present selection redraws it without changing the choice, so a newly
  // bought skin is not put in use by itself.
  if (SkinWindItem* item = _lisItem[static_cast<std::size_t>(UUID - 1)].Get()) item->Select(item->Select());
}

void SkinWindow::DegSkinGets() {
  // Both OnHideOver and OnDestroy come here; the flag makes the second call do nothing.
  if (!_listening) return;
  _listening = false;
  if (Game* game = Game::Ins()) game->DegNotf(Notf::SKIN_GETS, qoro::Bind(this, &SkinWindow::OnSkinGets));
}

void SkinWindow::OnHideOver() {
  DegSkinGets();
  OnceWind::OnHideOver();
}

void SkinWindow::OnDestroy() {
  // Also when the scene goes without the window having closed.
  DegSkinGets();
  QoWind::OnDestroy();
}

}  // namespace modules::mainui
