/*
 * Holds the parts of window opening that do not depend on the window's type. OpenWind calls
 * OpenCopy, looks for its component on the copy's root, and calls DropCopy when it is absent.
 */
#include "modules/common/open_window.h"

#include "engine/assets/asset_store.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "gamedata/db.h"

namespace modules::common {

engine::GameObject* OpenCopy(engine::Runtime& runtime, std::string_view path) {
  std::string why;
  engine::AssetStore& store = runtime.Get<engine::AssetStore>();
  auto prefab = store.LoadTemplate(path, &why);
  if (prefab == nullptr) {
    engine::Log::Error("window '{}' not opened: {}", path, why);
    return nullptr;
  }
  engine::GameObject* made = store.Instantiate(*prefab);
  if (made == nullptr) engine::Log::Error("window '{}' not opened: its template made nothing", path);
  return made;
}

void DropCopy(engine::GameObject& made, std::string_view path, const std::string& type) {
  engine::Log::Error("window '{}' not opened: the template's root carries no {}", path, type);
  engine::Destroy(&made);
}

// Without a facade nothing is sent and the view stays where it is.
void ShowOnLayer(engine::Component& view, const char* layer) {
  if (Game* game = Game::Ins()) game->Send(mvc::Notf::ADD_LAYER_UI, &view.transform(), layer);
}

// Before the saved data is set up the level counts as 1. At level 7 an offset of -1 gives "6".
std::string LevsText(int offset) {
  return std::to_string((gamedata::DB::comm ? gamedata::DB::comm->Levs() : 1) + offset);
}

}  // namespace modules::common
