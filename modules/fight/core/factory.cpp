/*
 * Fills a level with elements and keeps the list of those in play until matches have used them up.
 * InitElement gets the level's kinds, makes three copies of each and sets them in rows for level 1
 * or drops them at random otherwise. When the bar reports a match, OnCollect removes its elements
 * and counts one entry down; at zero it announces that all are collected. The hint, the shake and
 * the clearing work on the same list, so a routine that waits must expect it to change.
 */
#include "modules/fight/core/factory.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <limits>

#include "config/asset_ctrl.h"
#include "config/cfgs/level_cfgs.h"
#include "config/cfgs/model_cfgs.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/physics/lift_apart.h"
#include "engine/physics/rigid_body.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "framework/util/list_extensions.h"
#include "framework/util/saturating.h"
#include "gamedata/db_comm.h"
#include "modules/fight/core/element.h"

namespace {

// Must stay the number of neighbours the bar sweeps away in one match, because OnCollect counts
// one match for each entry of the level.
constexpr int kCopies = 3;
constexpr int kRandomExtraKinds = 5;
constexpr float kCollectInterval = 0.1f;

// A level of few objects shows them larger, so they fill the tray as a full pile does at the
// normal scale instead of lying scattered on an empty floor.
constexpr int kFullPile = 36;
constexpr float kMostGrowth = 1.45f;

// The guide's rows: copies side by side across the tray, the kinds' rows centred on it and
// spread from near to far, no further apart than the rows of the tray the field was made for.
constexpr float kGuideColumnShare = 0.3f;  // of the tray's width
constexpr float kGuideWidestColumn = 2.8f;
constexpr float kGuideRowMargin = 0.5f;  // between the outer rows and the rims
constexpr float kGuideWidestRow = 3.0f;
constexpr float kGuideLieShare = 0.8f;  // thinner than this share of its height: laid down

}  // namespace

Factory::Factory() = default;

void Factory::Describe(engine::ComponentType<Factory>& type) { type.Name("Factory"); }
Factory::~Factory() = default;

void Factory::Awake() {
  _arrEles.clear();
  Game* game = Game::Ins();
  if (game == nullptr) {
    engine::Log::Error("Factory: no facade to listen to; matches will not be counted");
    return;
  }
  game->RegNotf(mvc::Notf::FIGHT_COLLECT_SUCCESS, qoro::Bind(this, &Factory::OnCollect));
}

std::vector<int> Factory::GetList(int levs) const {
  if (levs <= LevelCfgs::MaxLevs) {
    std::shared_ptr<const LevelCfgs> row = LevelCfgs::Get(levs);
    if (row == nullptr) {
      engine::Log::Error("Factory: level {} has no row in the level table", levs);
      return {};
    }
    return row->Term();
  }
  // Past the table a level draws `levs` + 5 random kinds. With `levs` 60 and a table of 50 kinds,
  // 65 is cut to 50. The saturating sum keeps a huge level from overflowing, and the lower limit
  // of 0 keeps a negative one from becoming a huge unsigned size.
  const std::vector<std::shared_ptr<const ModelCfgs>> pool = ModelCfgs::GetList();
  // The draw wants distinct kinds: it can never pick more than the table has.
  const std::size_t wanted = std::min<std::size_t>(
      static_cast<std::size_t>(std::max(qoro::util::AddSat(levs, kRandomExtraKinds), 0)), pool.size());
  std::vector<int> list;
  // Draws again on a repeat. The loop can end only because `wanted` is no larger than the pool,
  // which takes the kinds in the table to be distinct.
  while (list.size() < wanted) {
    const int kind = qoro::extensions::ListExtensions::GetRandom(pool)->UUID();
    if (std::find(list.begin(), list.end(), kind) == list.end()) list.push_back(kind);
  }
  return list;
}

float Factory::SparseGrowth(int elements) {
  if (elements <= 0) return 1.0f;
  // The root is there because the area an element covers grows with the square of its scale. 36
  // elements or more give 1, 18 give about 1.41, and 9 would give 2 but are held at 1.45.
  return std::clamp(std::sqrt(static_cast<float>(kFullPile) / static_cast<float>(elements)), 1.0f,
                    kMostGrowth);
}

void Factory::InitElement(int levs) {
  // The debug flag turns whatever level was asked for into level 1, guide included.
  const int level = gamedata::DBComm::debug ? 1 : levs;
  _loadNums = 0;
  _elemNuns = 0;
  const std::vector<int> list = GetList(level);
  _loadNums = static_cast<int>(list.size());
  const glm::vec3 scale = Element::SCALE * SparseGrowth(_loadNums * kCopies);

  // Holds this call's elements only, so that the guide message and the lifting apart leave out
  // anything already in `_arrEles`.
  std::vector<engine::Ref<Element>> made;
  engine::AssetStore& store = runtime().Get<engine::AssetStore>();
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::shared_ptr<const ModelCfgs> row = ModelCfgs::Get(list[i]);
    if (row == nullptr) {
      engine::Log::Error("Factory: level {} entry {} names kind {}, which the model table lacks; left out",
                         level, i, list[i]);
      continue;
    }
    com::qoro::core::GoAsset asset =
        com::qoro::core::AssetCtrl::GetGo(runtime().Get<engine::AssetStore>(), row->path(), false);
    if (!asset) {
      engine::Log::Error("Factory: level {} entry {}: no template at {}; left out", level, i, row->path());
      continue;
    }
    for (int copy = 0; copy < kCopies; ++copy) {
      engine::GameObject* object = store.Instantiate(*asset.prefab);
      if (object == nullptr) continue;
      Element* element = object->AddComponent<Element>();
      element->Init(*row);
      _arrEles.push_back(element);
      made.push_back(element);
      object->SetParent(&gameObject(), true);
      object->transform().SetLocalScale(scale);
      // Set before placing, because PlaceForGuide needs the scale to find the element's lowest
      // corner.
      element->SetFieldScale(scale);
      if (level == 1) {
        // The copies get columns -1, 0 and 1, so the middle one lies on the tray's centre line.
        PlaceForGuide(*element, static_cast<int>(i), static_cast<int>(list.size()), copy - 1);
      } else {
        PlaceAtRandom(*element);
      }
    }
    // Entries without a row or a template never get here; if they counted, the total could not
    // reach zero and the level would not end.
    _elemNuns += 1;
  }
  if (level != 1) {
    std::vector<engine::RigidBody*> bodies;
    for (const engine::Ref<Element>& element : made) {
      if (auto* body = element->GetComponent<engine::RigidBody>()) bodies.push_back(body);
    }
    // Done once all are placed, since each random position is drawn without regard to the others.
    engine::LiftApart(bodies);
  }
  if (level == 1) {
    if (Game* game = Game::Ins()) game->Send(mvc::Notf::FIGHT_SHOW_GUIDE, made);
  }
}

void Factory::SetFloor(glm::vec2 min, glm::vec2 max) {
  _floorMin = min;
  _floorMax = max;
}

void Factory::PlaceForGuide(Element& element, int entry, int entries, int copy) const {
  // Lying on its broadest side, as it would come to rest: a banana shows its curve, not its edge.
  const auto [low, high] = element.LocalBounds();
  const glm::vec3 extent = high - low;
  glm::vec3 turn(0.0f);
  // Turns the thin side to point up. A box 1 wide, 2 high and 0.5 deep has 0.5 below 0.8 * 2 and
  // is turned about x; one thin in width is turned about z. A box that is already low stays as it
  // is.
  if (extent.z < kGuideLieShare * extent.y && extent.z <= extent.x) {
    turn = glm::vec3(90.0f, 0.0f, 0.0f);
  } else if (extent.x < kGuideLieShare * extent.y && extent.x < extent.z) {
    turn = glm::vec3(0.0f, 0.0f, 90.0f);
  }
  element.transform().SetEulerAngles(turn);
  const glm::vec2 middle = (_floorMin + _floorMax) * 0.5f;
  const glm::vec2 size = _floorMax - _floorMin;
  const float column = std::min(kGuideColumnShare * size.x, kGuideWidestColumn);
  // A tray 10 deep leaves 9 between the margins. Three entries get a pitch of 3, with rows at -3,
  // 0 and 3 from the centre; four get 2.25, with rows at ±1.125 and ±3.375. The lower limit of 0
  // covers a tray shallower than its margins.
  const float row_pitch = std::clamp(
      (size.y - 2 * kGuideRowMargin) / static_cast<float>(std::max(entries, 1)), 0.0f, kGuideWidestRow);
  const float row = static_cast<float>(entry) - static_cast<float>(entries - 1) * 0.5f;
  // On the floor: the lowest corner of its box at the floor's top.
  const glm::quat rotation = element.transform().rotation();
  // Measured with the pivot at the origin, after scale and turn: a lowest corner at -0.8 gives a
  // lift of 0.8, which brings it to height 0.
  float bottom = std::numeric_limits<float>::max();
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 p((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y,
                      (corner & 4) ? high.z : low.z);
    bottom = std::min(bottom, (rotation * (p * element.fieldScale())).y);
  }
  const float lift = -bottom;
  element.transform().SetPosition(
      glm::vec3(middle.x + column * static_cast<float>(copy), lift, middle.y + row_pitch * row));
  // Keeps physics from moving the rows; a later throw-back makes the body dynamic again.
  if (auto* body = element.GetComponent<engine::RigidBody>()) body->SetKinematic(true);
}

void Factory::PlaceAtRandom(Element& element) {
  const float x = engine::Random::Range(-2.5f, 2.5f);
  // Starts high above the tray and is left to fall, unlike the guide's elements, which are set
  // down on the floor.
  const float y = engine::Random::Range(8.0f, 10.0f);
  const float z = engine::Random::Range(-3.0f, 3.0f);
  element.transform().SetPosition(glm::vec3(x, y, z));
  const float a = static_cast<float>(engine::Random::RangeInclusive(0, 359));
  const float b = static_cast<float>(engine::Random::RangeInclusive(0, 359));
  const float c = static_cast<float>(engine::Random::RangeInclusive(0, 359));
  element.transform().SetEulerAngles(glm::vec3(a, b, c));
}

void Factory::OnCollect(std::vector<engine::Ref<Element>> arrElement) {
  RemoveElement(std::move(arrElement));
  _elemNuns -= 1;
  // Checked after the removal, so a listener finds the last match already off the list.
  if (_elemNuns <= 0) {
    if (Game* game = Game::Ins()) game->Send(mvc::Notf::FIGHT_COLLECT_ALL);
  }
}

// The list must come by value: Clear passes `_arrEles` itself, and the loop walks the copy while
// it erases from the member.
void Factory::RemoveElement(std::vector<engine::Ref<Element>> arrElement) {
  for (auto it = arrElement.rbegin(); it != arrElement.rend(); ++it) {
    Element* element = it->Get();
    if (element == nullptr) continue;
    element->Remove();
    std::erase(_arrEles, *it);
  }
  runtime().Get<engine::AssetStore>().UnloadUnused();
}

void Factory::CollectElement(int UUID) {
  // 0 is what the bar's GetCollectedElement returns when it is empty; the kind of the first LIVE
  // element is taken instead.
  if (UUID == 0) {
    for (const auto& element : _arrEles) {
      if (element && element->stat() == Element::Stat::LIVE) {
        UUID = element->UUID();
        break;
      }
    }
  }
  StartRoutine(DoCollect(UUID));
}

void Factory::CollectRandom() {
  if (_arrEles.empty()) return;
  const engine::Ref<Element>& picked = qoro::extensions::ListExtensions::GetRandom(_arrEles);
  if (picked) StartRoutine(DoCollect(picked->UUID()));
}

engine::Routine Factory::DoCollect(int UUID) {
  const std::size_t count = _arrEles.size();
  // Matches can shorten the list during the waits, so the index is checked against the current
  // size as well as the starting one.
  for (std::size_t i = 0; i < count && i < _arrEles.size(); ++i) {
    engine::Ref<Element> element = _arrEles[i];
    if (!element || element->UUID() != UUID) continue;
    // These are the two states AddElement accepts. Others of the kind are passed over without
    // spending a wait.
    if (element->stat() != Element::Stat::LIVE && element->stat() != Element::Stat::BACK) continue;
    element->BeCollect();
    co_await engine::WaitSeconds{kCollectInterval};
  }
}

void Factory::OnUseReFy() {
  const int n = static_cast<int>(_arrEles.size());
  std::vector<bool> visited(static_cast<std::size_t>(n), false);
  // Goes through the elements in random order, redrawing an index already used, so each gets one
  // push. An empty list skips the loop and draws nothing. The push is mainly upward: 2 to 12
  // against at most 1 sideways.
  for (int left = n; left > 0; --left) {
    int index = engine::Random::Range(0, n);
    while (visited[static_cast<std::size_t>(index)]) index = engine::Random::Range(0, n);
    visited[static_cast<std::size_t>(index)] = true;
    const float x = engine::Random::Range(-1.0f, 1.0f);
    const float y = engine::Random::Range(2.0f, 12.0f);
    const float z = engine::Random::Range(-1.0f, 1.0f);
    Element* element = _arrEles[static_cast<std::size_t>(index)].Get();
    if (element == nullptr) continue;
    if (auto* body = element->GetComponent<engine::RigidBody>()) body->AddImpulse(glm::vec3(x, y, z));
  }
}

void Factory::Clear() {
  // A hint still tapping its way through the old list must not reach the next level's.
  StopAllRoutines();
  // Removing the elements also cancels their timers. The two counters keep their values here;
  // InitElement resets them for the next level.
  RemoveElement(_arrEles);
  runtime().Get<engine::AssetStore>().UnloadUnused();
}
