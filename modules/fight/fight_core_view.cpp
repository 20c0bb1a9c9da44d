/*
 * Fits the 3D field to the screen once, then runs levels on it. Awake turns the banner's height
 * into pixels and calls FitScreen, which moves walls, bar and camera and then lays the tray and
 * the spawner's floor from the walls' final places. Show activates the field and has the spawner
 * build the saved level; Clear takes that level away again. In between, notifications arrive
 * through the merged list from Listen and are passed on to the spawner or the bar, while the HUD
 * reacts to the same ones for its clock.
 */
#include "modules/fight/fight_core_view.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "bridge/banner.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "framework/util/qo_util.h"
#include "gamedata/db.h"
#include "modules/fight/core/collect.h"
#include "modules/fight/core/factory.h"
#include "modules/fight/core/tray.h"
#include "modules/fight/tool_table.h"

namespace modules::fight {

namespace {

// Shifts the part from where it stands, so repeated calls add up: FitScreen counts on the walls,
// the bar and its background still being where the template put them. A part the template leaves
// out is skipped.
void MoveLocal(engine::Transform* part, glm::vec3 by) {
  if (part != nullptr) part->SetLocalPosition(part->localPosition() + by);
}

// The wall's face towards the field along `axis` (0 x, 2 z), on the side `toward` points to.
std::optional<float> InnerFace(engine::Transform* wall, int axis, float toward) {
  // No wall or no box gives nullopt, which FitScreen tests for before it lays the tray. The face
  // is half the collider's size from the wall's centre, so it holds for a centred box on an
  // unscaled wall: a wall at x = -4 with a box 1 wide and toward = 1 has its face at -3.5.
  if (wall == nullptr) return std::nullopt;
  const auto* box = wall->gameObject().GetComponent<engine::BoxCollider>();
  if (box == nullptr) return std::nullopt;
  return wall->position()[axis] + toward * box->size()[axis] * 0.5f;
}

}  // namespace

void FightCoreView::Describe(engine::ComponentType<FightCoreView>& type) {
  type.Name("FightCoreView")
      .Field("_factory", &FightCoreView::_factory)
      .Field("_collect", &FightCoreView::_collect)
      .Field("_cameras", &FightCoreView::_cameras)
      .Field("_collebg", &FightCoreView::_collebg)
      .Field("_back", &FightCoreView::_back)
      .Field("_wallB", &FightCoreView::_wallB)
      .Field("_wallT", &FightCoreView::_wallT)
      .Field("_wallL", &FightCoreView::_wallL)
      .Field("_wallR", &FightCoreView::_wallR)
      .Field("_tray", &FightCoreView::_tray);
}

void FightCoreView::Awake() {
  // Logged but not fatal: the later uses of these three test for null and leave out their part of
  // the work.
  if (!_factory || !_collect || !_cameras) {
    engine::Log::Error("FightCoreView '{}': the template lacks _factory, _collect or _cameras",
                       gameObject().name());
  }
  // Parent first: this runs before the bar reads its slot positions.
  const int width = engine::Screen::width();
  // The banner's height is in design units while FitScreen works in pixels, hence the canvas scale
  // for this width.
  const int banner = static_cast<int>(std::lround(bridge::kBannerHeight * engine::Canvas::ScaleFor(width)));
  FitScreen(width, engine::Screen::height(), qoro::util::QoUtil::SafeArea(), banner);
}

void FightCoreView::FitScreen(int width, int height, int safe_top, int reserved_bottom) {
  engine::Log::Info("手机尺寸{}/{}", width, height);
  // The field is fitted to the screen above the reserved strip.
  const int above = height - std::max(reserved_bottom, 0);
  // Both values are divisors below. With no width, or a strip as tall as the screen, the field
  // stays as the template has it.
  if (width <= 0 || above <= 0) return;
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(above);
  // This comes to w / h * 1.5, which is 0.75 at 1 : 2, so b is the surplus width in world units.
  // For 750 x 1000, a = 1.125 and b = 3.75: each side wall moves out by 1.875 and the bar, its
  // background and the bottom wall come up by 1.125.
  const float a = (w / h) * 1500.0f / 750.0f * 0.75f;
  const float b = (a - 0.75f) * 10.0f;
  if (b > 0) {
    // Wider than 1 : 2: the field widens and the bar comes up; the camera stays.
    MoveLocal(_wallL.Get(), {-b * 0.5f, 0, 0});
    MoveLocal(_wallR.Get(), {b * 0.5f, 0, 0});
    if (engine::Transform* back = _back.Get()) back->SetLocalScale({a, 1, 2});
    const float c = b * 0.3f;
    MoveLocal(_wallB.Get(), {0, 0, c});
    MoveLocal(_collebg.Get(), {0, 0, c});
    if (Collect* bar = _collect.Get()) MoveLocal(&bar->transform(), {0, 0, c});
  } else if (engine::Camera* camera = _cameras.Get()) {
    // Orthographic size is half the view's height, so this keeps 7.5 world units across the screen
    // and lets the height grow: 750 x 1500 gives 7.5 and 750 x 1800 gives 9. The lower bound of 2
    // applies to the size alone.
    camera->SetOrthographicSize(std::max(h * 0.5f / w * 7.5f, 2.0f));
    engine::Transform& eye = camera->transform();
    eye.SetPosition(eye.position() + glm::vec3(0, 0, (h - 2 * w) * 0.6f / 500.0f));
  }
  MoveLocal(_wallT.Get(), {0, 0, -static_cast<float>(safe_top) * 0.01f});
  if (engine::Camera* camera = _cameras.Get(); camera != nullptr && above < height) {
    // The view reaches down over the strip at the same scale, its top edge where it was.
    const float size = camera->orthographicSize();
    // With size 7.5 and 1500 of 1650 pixels above the strip, tall is 8.25. Moving the eye down by
    // the 0.75 gained leaves the top edge in place, so the whole gain shows at the bottom.
    const float tall = size * static_cast<float>(height) / h;
    camera->SetOrthographicSize(tall);
    engine::Transform& eye = camera->transform();
    eye.SetPosition(eye.position() - eye.up() * (tall - size));
    // The backdrop reaches under the strip too, for hosts that show no banner.
    if (engine::Transform* back = _back.Get()) {
      glm::vec3 scale = back->localScale();
      scale.z *= tall / size;
      back->SetLocalScale(scale);
    }
  }
  if (core::Tray* tray = _tray.Get()) {
    // The faces are read last, after the side, bottom and top walls have had their moves; read
    // earlier, they would describe the template's field. The two corners passed on are (x, z)
    // pairs, the lower values first, and the tray and the spawner's floor get the same rectangle.
    const std::optional<float> left = InnerFace(_wallL.Get(), 0, 1);
    const std::optional<float> right = InnerFace(_wallR.Get(), 0, -1);
    const std::optional<float> near = InnerFace(_wallB.Get(), 2, 1);
    const std::optional<float> far = InnerFace(_wallT.Get(), 2, -1);
    if (left && right && near && far) {
      tray->Fit({*left, *near}, {*right, *far});
      if (Factory* factory = _factory.Get()) factory->SetFloor({*left, *near}, {*right, *far});
    } else {
      engine::Log::Error("FightCoreView '{}': a wall lacks its box collider; the tray is not laid",
                         gameObject().name());
    }
  }
}

void FightCoreView::OnEnable() {
  if (engine::Camera* main = engine::Camera::main()) main->SetClearFlags(engine::Camera::ClearFlags::kDepth);
}

// Sets solid colour outright instead of restoring remembered flags, so the pair assumes that the
// main camera clears to a solid colour whenever the field is off.
void FightCoreView::OnDisable() {
  if (engine::Camera* main = engine::Camera::main())
    main->SetClearFlags(engine::Camera::ClearFlags::kSolidColor);
}

void FightCoreView::Show() {
  if (Game* game = Game::Ins()) game->Send(mvc::Notf::ADD_LAYER_3D, &transform());
  gameObject().SetActive(true);
  // The level number comes from the saved data. Without that data the field still comes up, with
  // nothing built in it.
  if (_factory && gamedata::DB::comm) _factory->InitElement(gamedata::DB::comm->Levs());
  // The pile's bodies enter the world with the build, not in the level's first frame.
  runtime().Get<engine::Physics>().SyncTransforms();
}

// The spawner and the bar are not views here, so their handlers are merged into this view's list
// and come and go with it. A missing part adds nothing.
qoro::mvc::ListenList FightCoreView::Listen() {
  qoro::mvc::ListenList list;
  if (Factory* factory = _factory.Get()) list.Add(factory->Listen());
  if (Collect* bar = _collect.Get()) list.Add(bar->Listen());
  list.Add(qoro::mvc::ListenList{
      mvc::Notf::FIGHT_USE_TOOL,
      qoro::Bind(this, &FightCoreView::OnUseTool),
      mvc::Notf::FIGHT_OVERFLOW_Y,
      qoro::Bind(this, &FightCoreView::OnOverflowRelive),
      mvc::Notf::FIGHT_PEDDLE_Y,
      qoro::Bind(this, &FightCoreView::OnPeddle),
  });
  return list;
}

void FightCoreView::OnUseTool(int UUID) {
  Factory* factory = _factory.Get();
  Collect* bar = _collect.Get();
  // Both parts are required even for tools that use one of them, so a template lacking either
  // ignores the tool altogether.
  if (factory == nullptr || bar == nullptr) return;
  switch (UUID) {
    case ToolTable::TIPS:
      // The hint joins both parts: what the bar already holds is passed to the spawner, which does
      // the collecting.
      factory->CollectElement(bar->GetCollectedElement());
      break;
    case ToolTable::BACK:
      bar->OnUseBack(true);
      break;
    case ToolTable::RELY:
      if (Game* game = Game::Ins()) game->Send(mvc::Notf::PLAY_VOICE, ToolTable::Get(ToolTable::RELY).voice);
      factory->OnUseReFy();
      break;
    default:
      break;  // the freeze belongs to the HUD's clock
  }
}

// The HUD listens to the same notification and lets its clock run again, so this side deals with
// the bar alone.
void FightCoreView::OnOverflowRelive() {
  if (Collect* bar = _collect.Get()) bar->BackAllCollect();
}

void FightCoreView::OnPeddle() {
  if (Game* game = Game::Ins()) game->Send(mvc::Notf::PLAY_VOICE, "magnet");
  if (Factory* factory = _factory.Get()) factory->CollectRandom();
}

// The spawner is cleared before UnloadUnused, so that assets its elements were using can count as
// unused. Deactivating comes last and, through OnDisable, gives the main camera its solid colour
// back.
void FightCoreView::Clear() {
  // The spawner's own Clear removes its elements and stops a hint still tapping through them.
  if (Factory* factory = _factory.Get()) factory->Clear();
  runtime().Get<engine::AssetStore>().UnloadUnused();
  if (Collect* bar = _collect.Get()) bar->Clear();
  gameObject().SetActive(false);
}

}  // namespace modules::fight
