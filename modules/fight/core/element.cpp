#include "modules/fight/core/element.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "config/cfgs/model_cfgs.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/outline.h"
#include "engine/tween/tweens.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "framework/util/qo_hand_acti.h"
#include "framework/util/qo_time.h"
#include "gamedata/db.h"
#include "modules/fight/core/ease.h"
#include "modules/fight/core/factory.h"
#include "modules/fight/core/fight_field.h"

using qoro::util::QoHand;
using qoro::util::QoHandActi;
using qoro::util::QoTime;

namespace {

constexpr glm::vec3 kNoScale{0.0f};
constexpr glm::vec3 kBarScale{0.7f};
constexpr glm::vec3 kHoverGrowth{0.2f};
constexpr float kHoverSeconds = 0.3f;
constexpr glm::vec3 kBarEuler{-65.0f, 0.0f, 0.0f};
constexpr float kTurnDegreesPerFrame = 0.3f;
constexpr glm::vec3 kThrowImpulse{0.0f, 4.0f, 10.0f};
constexpr float kColliderRestoreDelay = 0.2f;

// How far a thrown-back element is lifted before the throw: a bigger pile needs more room.
float BackLift(int elements) {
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
  StopScaleTweens();
  SetLine(false);
  if (_body) _body->SetKinematic(true);
  SetCollider(false);
  // Caught while being thrown back: it must not turn LIVE in mid-flight.
  if (_stat == Stat::BACK) QoTime::Ins().Rems(qoro::Bind(this, &Element::BackCollider));
  _stat = Stat::FLYS;
  auto landed = static_cast<void (Element::*)(std::shared_ptr<QoHand>)>(&Element::OnFlyOver);
  Move(postTarg, tC, QoHandActi<std::shared_ptr<QoHand>>::C(qoro::Bind(this, landed), std::move(call)),
       kBarScale, nullptr);
}

void Element::OnFlyOver(std::shared_ptr<QoHand> call) {
  transform().SetEulerAngles(kBarEuler);
  QoTime::Ins().LoopFrame(1, QoHandActi<>::C(qoro::Bind(this, &Element::Rota)));
  _stat = Stat::WAIT;
  if (call) call->Invoke();
}

void Element::Rota() {
  // Under reduced motion what sits in the bar stays still.
  if (gamedata::DB::calm()) return;
  const glm::quat turn = glm::angleAxis(glm::radians(kTurnDegreesPerFrame), glm::vec3(0, 1, 0));
  transform().SetRotation(turn * transform().rotation());
}

void Element::MoveR(glm::vec3 post) {
  if (_stat == Stat::FLYS) {
    _move->ChangeTarg(post);
    return;
  }
  Move(post, tM, nullptr, kNoScale, nullptr);
}

void Element::MoveL(glm::vec3 post) { MoveR(post); }

void Element::Eliminate(glm::vec3 postTarg, std::shared_ptr<QoHand> call) {
  _stat = Stat::ELIM;
  Move(postTarg, tE, std::move(call), kNoScale, &Ease::EaseInOut);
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

void Element::TapSelf() { OnPointerClick(engine::PointerEventData{}); }

void Element::Back() {
  QoTime::Ins().Rems(qoro::Bind(this, &Element::Rota));
  _stat = Stat::BACK;
  modules::fight::FightField* field = modules::fight::FightField::Find();
  const int left =
      field != nullptr && field->factory() != nullptr ? field->factory()->GetLiveElementNums() : 0;
  const glm::vec3 lift(0.0f, BackLift(left), 0.0f);
  auto thrown = static_cast<void (Element::*)()>(&Element::OnFlyOver);
  Move(transform().position() + lift, tF, QoHandActi<>::C(qoro::Bind(this, thrown)), SCALE, nullptr);
}

void Element::OnFlyOver() {
  if (_body) {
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
  if (_stat != Stat::LIVE) return;
  SetLine(true);
  StopScaleTweens();
  engine::Tweens::Current().LocalScale(transform(), SCALE + kHoverGrowth, kHoverSeconds);
}

void Element::OnPointerExit(const engine::PointerEventData& eventData) {
  (void)eventData;
  if (_stat != Stat::LIVE) return;
  SetLine(false);
  StopScaleTweens();
  engine::Tweens::Current().LocalScale(transform(), SCALE, kHoverSeconds);
}

void Element::StopScaleTweens() { engine::Tweens::Current().Kill(&transform()); }

void Element::SetLine(bool on) {
  if (_line) _line->SetEnabled(on);
}

void Element::SetCollider(bool on) {
  if (_collider) _collider->SetEnabled(on);
}
