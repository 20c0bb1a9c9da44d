/*
 * Builds a small 3D scene of the models a level unlocks and keeps it lined up with a rectangle of
 * the UI. Init makes one child per usable entry of the level's row and keeps references to them in
 * _list. FitCamera works out the box round those still alive and sets an orthographic camera so
 * that the box lands on the slot. Update repeats the fit and then turns the models; before Init it
 * finds an empty list and fits a default box.
 */
#include "modules/fight/main/unlock_prev.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "config/asset_ctrl.h"
#include "config/cfgs/locks_cfgs.h"
#include "config/cfgs/model_cfgs.h"
#include "config/cfgs/scale_cfgs.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "gamedata/db.h"

namespace modules::fight::main {

namespace {
// Room round each model's centre when fitting the camera, in preview units.
constexpr float kRoom = 1.7f;
constexpr float kPitch = 30.0f;
constexpr float kDegreesPerFrame = 0.3f;
}  // namespace

void UnlockPrev::Describe(engine::ComponentType<UnlockPrev>& type) {
  type.Name("UnlockPrev").Field("_camPrev", &UnlockPrev::_camPrev).Field("_rctSlot", &UnlockPrev::_rctSlot);
}

void UnlockPrev::Init() {
  const int level = gamedata::DB::comm->Levs();
  std::shared_ptr<const cfgs::LocksCfgs> row = cfgs::LocksCfgs::Get(level);
  // Gives `term` an empty list to refer to when the level has no row; the loop then makes nothing,
  // and the rest of Init still runs.
  const std::vector<int> none;
  const std::vector<int>& term = row ? row->Term() : none;
  for (std::size_t i = 0; i < term.size(); ++i) {
    const int uuid = term[i];
    std::shared_ptr<const ModelCfgs> model = ModelCfgs::Get(uuid);
    if (!model) {
      engine::Log::Error("unlock preview: level {} unlocks model {}, which the model table lacks", level,
                         uuid);
      continue;
    }
    com::qoro::core::GoAsset prefab =
        com::qoro::core::AssetCtrl::GetGo(runtime().Get<engine::AssetStore>(), model->path(), false);
    if (!prefab) continue;
    engine::GameObject* made = runtime().Get<engine::AssetStore>().Instantiate(*prefab.prefab, &gameObject());
    if (made == nullptr) continue;
    // Update sets the rotation by hand, so physics must not move the body as well.
    if (auto* body = made->GetComponent<engine::RigidBody>()) body->SetKinematic(true);
    if (auto* collider = made->GetComponent<engine::Collider>()) collider->SetEnabled(false);
    engine::SetRenderLayer(*made, LAYER);
    std::shared_ptr<const ScaleCfgs> scale = ScaleCfgs::Get(uuid);
    const float size = (scale ? scale->Scale() : 1.0f) * 2.5f;
    made->transform().SetLocalScale({size, size, size});
    // Two to a row; a lone last one sits in the middle of its row, not under the left one.
    const bool lone = i % 2 == 0 && i + 1 == term.size();
    // With three entries, i = 0 and 1 go to x = -2.6 and 2.6, and i = 2 is alone at 0. The index
    // counts skipped entries too, so a model that fails to load leaves its place empty.
    const float x = lone ? 0.0f : i % 2 == 0 ? -2.6f : 2.6f;
    // i / 2 is a whole-number division, which gives both models of a pair the same row: 5.7 for i
    // = 0 and 1, 2.4 for 2 and 3, before the model's own PostY.
    const float y = 5.7f - 3.3f * static_cast<float>(i / 2) + (scale ? scale->PostY() : 0.0f);
    made->transform().SetLocalPosition({x, y, 0});
    _list.emplace_back(made);
  }
  _inited = true;
  // Sent once the models are children of this object, so that they move to the layer with it.
  if (Game* game = Game::Ins()) game->Send(mvc::Notf::ADD_LAYER_3D, &transform());
  FitCamera();
}

void UnlockPrev::FitCamera() {
  engine::Camera* camera = _camPrev.Get();
  engine::RectTransform* slot = _rctSlot.Get();
  if (camera == nullptr || slot == nullptr) return;
  // The models' box in preview space.
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
  // Local positions are used because the camera, a child too, is placed in the same space. A model
  // destroyed meanwhile is left out.
  for (const auto& ref : _list) {
    if (engine::GameObject* model = ref.Get()) {
      glm::vec3 at = model->transform().localPosition();
      left = std::min(left, at.x - kRoom);
      right = std::max(right, at.x + kRoom);
      bottom = std::min(bottom, at.y - kRoom);
      top = std::max(top, at.y + kRoom);
    }
  }
  // The start values are still crossed only when no model was found; a box round the origin keeps
  // the sizes below positive.
  if (left > right) left = -kRoom, right = kRoom, bottom = -kRoom, top = kRoom;
  // The slot on screen, in pixels (UI world space is screen space).
  auto corners = slot->GetWorldCorners();
  // At least one pixel, so that a slot without a size yet cannot cause a division by zero.
  const float slotW = std::max(1.0f, corners[2].x - corners[0].x);
  const float slotH = std::max(1.0f, corners[2].y - corners[0].y);
  const glm::vec2 slotC{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  const float screenW = static_cast<float>(engine::Screen::width());
  const float screenH = static_cast<float>(engine::Screen::height());
  // Looking down a little, as the field does: the models turn like on a turntable.
  const glm::quat pitch = glm::angleAxis(glm::radians(kPitch), glm::vec3(1, 0, 0));
  const glm::vec3 up = pitch * glm::vec3(0, 1, 0);
  const glm::vec3 forward = pitch * glm::vec3(0, 0, 1);
  const glm::vec3 centre{(left + right) / 2, (top + bottom) / 2, 0};
  // Projected on the camera's up, the rows come closer; the models' depth adds a little.
  const float height = (top - bottom) * up.y + 2 * kRoom * std::abs(up.z);
  // Preview units per pixel; the larger ratio wins, so the box fits both ways. Two models side by
  // side are 8.6 wide and about 4.64 high: in a slot of 600 by 400 pixels, k = max(0.0143, 0.0116)
  // = 0.0143.
  const float k = std::max((right - left) / slotW, height / slotH);
  camera->SetOrthographic(true);
  // The orthographic size is half the view's height, hence the 2. The camera covers the whole
  // screen, not just the slot, so the screen's height counts.
  camera->SetOrthographicSize(k * screenH / 2);
  const glm::vec3 shift =
      glm::vec3(1, 0, 0) * ((slotC.x - screenW / 2) * k) + up * ((slotC.y - screenH / 2) * k);
  // The camera moves against the slot's offset: for a slot right of the screen's centre it goes
  // left, and the models appear on the right. The 20 units back along the view do not change their
  // size, as the view is orthographic.
  camera->transform().SetLocalPosition(centre - forward * 20.0f - shift);
  camera->transform().SetLocalRotation(pitch);
}

void UnlockPrev::Update() {
  FitCamera();
  const glm::quat turn = glm::angleAxis(glm::radians(kDegreesPerFrame), glm::vec3(0, 1, 0));
  for (const auto& ref : _list) {
    if (engine::GameObject* model = ref.Get()) {
      engine::Transform& trs = model->transform();
      // Multiplied from the left, the turn goes round the fixed upright axis, not the model's own
      // tilted one. At 0.3 degrees a frame, a full turn takes 1200 frames.
      trs.SetRotation(turn * trs.rotation());
    }
  }
}

}  // namespace modules::fight::main
