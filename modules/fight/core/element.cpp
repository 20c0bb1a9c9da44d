/*
 * Carries one object from the pile to the bar and on to removal or back to the pile, by a status
 * and timed callbacks. A flight starts with the body kinematic and the collider off, so that
 * physics leaves it to the mover, and the callback at its end sets the next status. The shelf
 * methods measure the meshes to size, turn and seat the element in its slot. A throw-back reverses
 * this in steps and ends with the element LIVE again.
 */
#include "modules/fight/core/element.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "config/cfgs/model_cfgs.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/outline.h"
#include "engine/tween/tweens.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "framework/util/qo_hand_acti.h"
#include "framework/util/qo_time.h"
#include "gamedata/db.h"
#include "modules/fight/core/collect.h"
#include "modules/fight/core/ease.h"
#include "modules/fight/core/factory.h"
#include "modules/fight/core/fight_field.h"

using qoro::util::QoHand;
using qoro::util::QoHandActi;
using qoro::util::QoTime;

namespace {

constexpr glm::vec3 kNoScale{0.0f};
constexpr glm::vec3 kHoverGrowth{0.2f};
constexpr float kHoverSeconds = 0.3f;
// Thinner than this share of its width, an element stands on its edge in the shelf.
constexpr float kFlatShare = 0.6f;
// A full turn takes 1200 frames, about 20 s at 60 frames a second.
constexpr float kTurnDegreesPerFrame = 0.3f;
constexpr glm::vec3 kThrowImpulse{0.0f, 4.0f, 10.0f};
constexpr float kColliderRestoreDelay = 0.2f;

// How far a thrown-back element is lifted before the throw: a bigger pile needs more room.
float BackLift(int elements) {
  // Grows in whole steps of 15 elements above 30: 44 still gives 0, 45 gives 0.1 and 60 gives 0.2.
  if (elements + 0.5f <= 30.0f) return 0.0f;
  return 0.1f * std::floor((elements - 30) / 15.0f);
}

}  // namespace

Element::Element() : _move(std::make_unique<ElementMove>(this)) {}
Element::~Element() = default;

void Element::Awake() {
  _body = GetComponent<engine::RigidBody>();
  _line = GetComponent<engine::Outline>();
  _collider = GetComponent<engine::Collider>();
}

void Element::Init(const ModelCfgs& cfgs) {
  _UUID = cfgs.UUID();
  _stat = Stat::LIVE;
}

void Element::Move(glm::vec3 postTarg, float t, std::shared_ptr<QoHand> call, glm::vec3 scalTarg,
                   ElementMove::EaseCurve ease) {
  _move->Move(postTarg, t, std::move(call), scalTarg, ease);
}

void Element::FlyToBox(glm::vec3 postTarg, std::shared_ptr<QoHand> call) {
  // A hover tween still running would fight the mover over the scale.
  StopScaleTweens();
  SetLine(false);
  if (_body) _body->SetKinematic(true);
  SetCollider(false);
  // Caught while being thrown back: it must not turn LIVE in mid-flight.
  if (_stat == Stat::BACK) QoTime::Ins().Rems(qoro::Bind(this, &Element::BackCollider));
  _stat = Stat::FLYS;
  // OnFlyOver is overloaded; the cast picks the landing in the bar, not the end of a throw-back's
  // lift.
  auto landed = static_cast<void (Element::*)(std::shared_ptr<QoHand>)>(&Element::OnFlyOver);
  Move(Seat(postTarg), tC, QoHandActi<std::shared_ptr<QoHand>>::C(qoro::Bind(this, landed), std::move(call)),
       ShelfScale(), nullptr);
}

std::pair<glm::vec3, glm::vec3> Element::LocalBounds() const {
  glm::vec3 low(0.0f);
  glm::vec3 high(0.0f);
  bool any = false;
  // The element's own transform cancels out, so the box is the same at whatever scale or rotation
  // it has now. Without mesh points both corners stay zero, and the shelf methods fall back to
  // scale 1, no extra turn and the bare marker.
  const glm::mat4 to_local = glm::inverse(transform().localToWorldMatrix());
  for (const engine::MeshFilter* filter : gameObject().GetComponentsInChildren<engine::MeshFilter>()) {
    if (!filter->mesh() || filter->mesh()->positions.empty()) continue;
    const glm::vec3 a = filter->mesh()->boundsMin();
    const glm::vec3 b = filter->mesh()->boundsMax();
    const glm::mat4 m = to_local * filter->transform().localToWorldMatrix();
    // All eight corners are needed, because a rotated child can have its extreme point at any of
    // them.
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 p(
          m * glm::vec4((corner & 1) ? b.x : a.x, (corner & 2) ? b.y : a.y, (corner & 4) ? b.z : a.z, 1.0f));
      low = any ? glm::min(low, p) : p;
      high = any ? glm::max(high, p) : p;
      any = true;
    }
  }
  return {low, high};
}

glm::vec3 Element::ShelfScale() const {
  const auto [low, high] = LocalBounds();
  const glm::vec3 size = high - low;
  const float largest = std::max({size.x, size.y, size.z});
  // A largest side of 2 gives 0.86 / 2 = 0.43. The lower limit keeps an empty box from dividing by
  // zero.
  return glm::vec3(largest > 1e-4f ? kSocketSize / largest : 1.0f);
}

glm::quat Element::ShelfRotation(const glm::quat& shelf) const {
  const auto [low, high] = LocalBounds();
  const glm::vec3 size = high - low;
  // A box 1 wide, 0.2 high and 1 deep is flat, as 0.2 is below 0.6; at 0.7 high it stays on its
  // base.
  if (size.y < kFlatShare * std::min(size.x, size.z)) {
    // Its face (+y) to the front (-z of the shelf), the top of its outline (+z) up.
    return shelf * glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));
  }
  return shelf;
}

glm::vec3 Element::Seat(glm::vec3 post) const {
  const auto [low, high] = LocalBounds();
  const glm::vec3 size = high - low;
  const float largest = std::max({size.x, size.y, size.z});
  if (largest <= 1e-4f) return post;
  // Upright its base is the lowest y; stood on its edge, the lowest z (ShelfRotation).
  const bool flat = size.y < kFlatShare * std::min(size.x, size.z);
  // The lowest point relative to the pivot, at shelf scale. For a box 2 wide, 1.4 high and 2 deep
  // with its pivot in the middle it is -0.7 * 0.43 = -0.301, so the element goes 0.43 - 0.301 =
  // 0.129 below the marker.
  const float bottom = (flat ? low.z : low.y) * kSocketSize / largest;
  return post - Shelf() * glm::vec3(0, 1, 0) * (kSocketSize * 0.5f + bottom);
}

glm::quat Element::Shelf() const {
  modules::fight::FightField* field = modules::fight::FightField::Find();
  const Collect* bar = field != nullptr ? field->collect() : nullptr;
  // With no field or bar to ask, up is the world's up.
  return bar != nullptr ? bar->transform().rotation() : glm::quat(1, 0, 0, 0);
}

void Element::OnFlyOver(std::shared_ptr<QoHand> call) {
  const glm::quat shelf = Shelf();
  _shelfUp = shelf * glm::vec3(0, 1, 0);
  transform().SetRotation(ShelfRotation(shelf));
  // Rota goes on during an elimination as well; Back and Remove are what take it off the timer.
  QoTime::Ins().LoopFrame(1, QoHandActi<>::C(qoro::Bind(this, &Element::Rota)));
  // Must come before the callback: the bar's landing check takes FLYS for an element still on its
  // way and would hold back its warning and overflow.
  _stat = Stat::WAIT;
  if (call) call->Invoke();
}

void Element::Rota() {
  // Under reduced motion what sits in the bar stays still.
  if (gamedata::DB::calm()) return;
  // About the shelf's up, so it keeps standing upright while it turns.
  const glm::quat turn = glm::angleAxis(glm::radians(kTurnDegreesPerFrame), _shelfUp);
  // Multiplied from the left, the turn acts in world axes. From the right it would act in the
  // element's own axes, and one standing on its edge would tip over.
  transform().SetRotation(turn * transform().rotation());
}

void Element::MoveR(glm::vec3 post) {
  if (_stat == Stat::FLYS) {
    // A fresh Move would restart the clock and, with no scale given, break off the change to shelf
    // size.
    _move->ChangeTarg(Seat(post));
    return;
  }
  Move(Seat(post), tM, nullptr, kNoScale, nullptr);
}

void Element::MoveL(glm::vec3 post) { MoveR(post); }

void Element::Eliminate(glm::vec3 postTarg, std::shared_ptr<QoHand> call) {
  _stat = Stat::ELIM;
  Move(Seat(postTarg), tE, std::move(call), kNoScale, &Ease::EaseInOut);
}

void Element::Remove() {
  _stat = Stat::OVER;
  QoTime& time = QoTime::Ins();
  time.Rems(qoro::Bind(this, &Element::Rota));
  time.Rems(qoro::Bind(this, &Element::BackCollider));
  time.Rems(qoro::Bind(this, &Element::TapSelf));
  _move->Stop();
  StopScaleTweens();
  engine::Destroy(&gameObject());
}

void Element::BeCollect() {
  SetLine(true);
  QoTime::Ins().OnceTimer(tF, QoHandActi<>::C(qoro::Bind(this, &Element::TapSelf)));
}

// A hint or magnet thus takes the path of a real tap, sound included, and the bar may still refuse
// it.
void Element::TapSelf() { OnPointerClick(engine::PointerEventData{}); }

// Runs in three steps: a lift of 0.1 s, the impulse, and 0.2 s more until the collider returns.
// The element is LIVE about 0.3 s after the call, but the bar accepts it from the start.
void Element::Back() {
  QoTime::Ins().Rems(qoro::Bind(this, &Element::Rota));
  _stat = Stat::BACK;
  modules::fight::FightField* field = modules::fight::FightField::Find();
  const int left =
      field != nullptr && field->factory() != nullptr ? field->factory()->GetLiveElementNums() : 0;
  const glm::vec3 lift(0.0f, BackLift(left), 0.0f);
  auto thrown = static_cast<void (Element::*)()>(&Element::OnFlyOver);
  Move(transform().position() + lift, tF, QoHandActi<>::C(qoro::Bind(this, thrown)), _fieldScale, nullptr);
}

void Element::OnFlyOver() {
  if (_body) {
    // Comes before the impulse, which would not move a kinematic body.
    _body->SetKinematic(false);
    _body->AddImpulse(kThrowImpulse);
  }
  QoTime::Ins().OnceTimer(kColliderRestoreDelay, QoHandActi<>::C(qoro::Bind(this, &Element::BackCollider)));
}

void Element::BackCollider() {
  SetCollider(true);
  _stat = Stat::LIVE;
}

engine::Outline* Element::GetLine() const { return _line.Get(); }

void Element::OnPointerClick(const engine::PointerEventData& eventData) {
  (void)eventData;
  Game* game = Game::Ins();
  if (game == nullptr) return;
  game->Send(mvc::Notf::PLAY_VOICE, "click_element");
  game->Send(mvc::Notf::FIGHT_COLLECT_ELEMENT, this);
}

void Element::OnPointerEnter(const engine::PointerEventData& eventData) {
  (void)eventData;
  // Outside the field the scale belongs to the mover, so hovering must not start a tween on it.
  if (_stat != Stat::LIVE) return;
  SetLine(true);
  StopScaleTweens();
  runtime().Get<engine::Tweens>().LocalScale(transform(), _fieldScale + kHoverGrowth, kHoverSeconds);
}

void Element::OnPointerExit(const engine::PointerEventData& eventData) {
  (void)eventData;
  if (_stat != Stat::LIVE) return;
  SetLine(false);
  StopScaleTweens();
  runtime().Get<engine::Tweens>().LocalScale(transform(), _fieldScale, kHoverSeconds);
}

void Element::StopScaleTweens() { runtime().Get<engine::Tweens>().Kill(&transform()); }

void Element::SetLine(bool on) {
  if (_line) _line->SetEnabled(on);
}

void Element::SetCollider(bool on) {
  if (_collider) _collider->SetEnabled(on);
}
