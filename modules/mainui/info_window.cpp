/*
 * Copies the player's name, level, stars and tool stocks from the saved data into texts, then puts
 * the window on show. The values are read once, in Show(); nothing here updates them while the
 * window is open, and the saved-data objects must exist before the call.
 */
#include "modules/mainui/info_window.h"

#include <string>

#include "config/lang/qo_lang.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "gamedata/db.h"
#include "modules/common/open_window.h"

namespace modules::mainui {

using gamedata::DB;

void InfoWindow::Describe(engine::ComponentType<InfoWindow>& type) {
  type.Name("InfoWindow")
      .Inherit<QoWind>()
      .Field("_txtName", &InfoWindow::_txtName)
      .Field("_txtLevs", &InfoWindow::_txtLevs)
      .Field("_txtStar", &InfoWindow::_txtStar)
      .Field("_txtTool1", &InfoWindow::_txtTool1)
      .Field("_txtTool2", &InfoWindow::_txtTool2)
      .Field("_txtTool3", &InfoWindow::_txtTool3)
      .Field("_txtTool4", &InfoWindow::_txtTool4);
}

void InfoWindow::Show() {
  if (CloseInert()) return;
  // A text the template does not provide is skipped, so the others are still filled.
  const auto set = [](const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* label = text.Get()) label->SetText(std::move(value));
  };
  set(_txtName, DB::rank->rankName());
  set(_txtLevs, qoro::lang::QoLang::Get("LabLevelNow", DB::comm->Levs()));
  set(_txtStar, std::to_string(DB::star->Star()));
  const engine::Ref<engine::Text>* tools[] = {&_txtTool1, &_txtTool2, &_txtTool3, &_txtTool4};
  // Tool ids start at 1: i = 0 writes Get(1) into _txtTool1, so the array must stay in id order.
  for (int i = 0; i < 4; ++i) set(*tools[i], std::to_string(DB::tool->Get(i + 1)));
  common::ShowOnPopup(*this);
}

}  // namespace modules::mainui
