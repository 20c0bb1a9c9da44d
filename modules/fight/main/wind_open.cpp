/*
 * Sends a window's transform to the pop-up layer and writes the level number as text. Without a
 * Game nothing is sent; without saved data the level counts as 1.
 */
#include "modules/fight/main/wind_open.h"

#include "framework/game.h"
#include "framework/notf.h"
#include "gamedata/db.h"
#include "modules/layer/layer_name.h"

namespace modules::fight::main {

void ShowOnPopup(qoro::compui::QoWind& wind) {
  if (Game* game = Game::Ins())
    game->Send(mvc::Notf::ADD_LAYER_UI, &wind.transform(), layer::LayerName::POPOP);
}

std::string LevsText(int offset) {
  return std::to_string((gamedata::DB::comm ? gamedata::DB::comm->Levs() : 1) + offset);
}

}  // namespace modules::fight::main
