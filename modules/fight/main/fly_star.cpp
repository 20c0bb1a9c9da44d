/*
 * Recycles star objects through a static list shared by all callers. Get hands out a star, Show
 * starts its move, and the end of the move calls Remove, which reports the arrival and pools the
 * star again. Drop takes the same way back without the report.
 */
#include "modules/fight/main/fly_star.h"

#include <algorithm>

#include "config/asset_ctrl.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "framework/util/qo_hand_acti.h"
#include "gamedata/db.h"
#include "modules/fight/main/star_move.h"

namespace modules::fight::main {

std::vector<engine::Ref<FlyStar>> FlyStar::_lis;

FlyStar::FlyStar() = default;
FlyStar::~FlyStar() = default;

void FlyStar::Describe(engine::ComponentType<FlyStar>& type) { type.Name("FlyStar"); }

// Show and Drop use the mover unchecked, so they need a star that has awoken.
void FlyStar::Awake() { _move = std::make_unique<StarMove>(this); }

FlyStar* FlyStar::Get(engine::Runtime& runtime) {
  // Stars of an earlier run (or destroyed with their parent) are gone: skip them.
  while (!_lis.empty()) {
    // The list holds references that may have died, so each is resolved before use and dead ones
    // are dropped on the way.
    FlyStar* star = _lis.back().Get();
    _lis.pop_back();
    if (star != nullptr) {
      star->gameObject().SetActive(true);
      return star;
    }
  }
  com::qoro::core::GoAsset made =
      com::qoro::core::AssetCtrl::GetGo(runtime.Get<engine::AssetStore>(), PATH, true);
  FlyStar* star = made.instance != nullptr ? made->GetComponent<FlyStar>() : nullptr;
  if (star == nullptr) {
    engine::Log::Error("FlyStar: no star template with a FlyStar at {}", PATH);
    if (made.instance != nullptr) engine::Destroy(made.instance);
  }
  return star;
}

void FlyStar::Add(FlyStar* star) {
  if (star == nullptr) return;
  engine::Ref<FlyStar> ref(star);
  // A star listed twice would be handed out for two flights at once.
  if (std::find(_lis.begin(), _lis.end(), ref) == _lis.end()) _lis.push_back(ref);
  star->gameObject().SetActive(false);
}

std::size_t FlyStar::PoolSize() {
  // Dead references stay in the list until Get pops them, so only live ones are counted.
  return static_cast<std::size_t>(
      std::count_if(_lis.begin(), _lis.end(), [](const engine::Ref<FlyStar>& star) { return star.Alive(); }));
}

void FlyStar::Show(glm::vec3 postNows, glm::vec3 postTarg) {
  transform().SetLocalPosition(postNows);
  // Under reduced motion the stars take a shorter way there.
  _move->MoveTo(postTarg, gamedata::DB::calm() ? TIME * 0.6f : TIME,
                qoro::util::QoHandActi<>::C(qoro::Bind(this, &FlyStar::Remove)), glm::vec3(0.0f), nullptr);
}

void FlyStar::Remove() {
  // Sent before the star is pooled, so a listener that launches another star cannot be given this
  // one.
  if (Game* game = Game::Ins()) game->Send(mvc::Notf::FIGHT_ADD_STAR);
  Add(this);
}

void FlyStar::Drop() {
  // The move is stopped before pooling, so an idle star is not still travelling when Get hands it
  // out.
  _move->Stop();
  Add(this);
}

bool FlyStar::flying() const { return _move != nullptr && _move->moving(); }

}  // namespace modules::fight::main
