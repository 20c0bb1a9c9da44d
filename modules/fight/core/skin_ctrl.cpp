/*
 * On enable, compares the stored skin number with the one last applied and, when they differ,
 * swaps the texture on the object's own mesh renderer.
 */
#include "modules/fight/core/skin_ctrl.h"

#include <string>

#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/mesh_renderer.h"
#include "gamedata/db.h"

namespace modules::fight::core {

void SkinCtrl::Describe(engine::ComponentType<SkinCtrl>& type) { type.Name("SkinCtrl"); }

void SkinCtrl::OnEnable() {
  if (!gamedata::DB::skin) return;
  const int s = gamedata::DB::skin->GetSkin();
  // _UUID starts at 0, so skin 0 counts as already shown and loads nothing.
  if (s == _UUID) return;
  auto* look = GetComponent<engine::MeshRenderer>();
  if (look == nullptr) {
    engine::Log::Error("SkinCtrl on '{}': no mesh renderer to show the skin on", gameObject().name());
    return;
  }
  // Stored before the load, so a missing picture is not tried again until the number changes; skin
  // 3 gives "module/skin/bg3".
  _UUID = s;
  const std::string path = PATH + std::to_string(s);
  // A missing picture is logged by the store; the backdrop keeps what it showed.
  if (auto texture = runtime().Get<engine::AssetStore>().LoadTexture(path)) {
    look->material().texture = std::move(texture);
    look->material().texture_path = path;
  }
}

}  // namespace modules::fight::core
