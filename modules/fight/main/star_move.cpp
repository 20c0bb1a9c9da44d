#include "modules/fight/main/star_move.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "framework/util/qo_hand_acti.h"
#include "framework/util/qo_time.h"

namespace modules::fight::main {

using qoro::util::QoHandActi;
using qoro::util::QoTime;

StarMove::StarMove(engine::Component* targ) : _targ(targ) {}

// The step is owned by the star's object, so the timer service drops it with the star.
StarMove::~StarMove() = default;

void StarMove::MoveTo(glm::vec3 postTarg, float t, std::shared_ptr<qoro::util::QoHand> call,
                      glm::vec3 scalTarg, EaseCurve ease) {
  if (_moving) QoTime::Ins().Rems(qoro::Bind(this, &StarMove::move));
  _postTarg = postTarg;
  _postNows = _targ->transform().localPosition();
  _timeNows = 0;
  _timePost = 0;
  _timeMaxs = t;
  _scalNows = glm::vec3(1.0f);
  _scalTart = scalTarg;
  _ease = ease;
  if (!_call) _call = std::move(call);
  // Owned by the star: the step goes with it when the star is destroyed mid-flight.
  QoTime::Ins().LoopFrame(1, QoHandActi<>::C(&_targ->gameObject(), qoro::Bind(this, &StarMove::move)));
  _moving = true;
}

void StarMove::Stop() {
  _call = nullptr;
  _ease = nullptr;
  if (!_moving) return;
  _moving = false;
  QoTime::Ins().Rems(qoro::Bind(this, &StarMove::move));
}

glm::vec3 StarMove::Lerp(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * t; }

void StarMove::move() {
  engine::Transform& transform = _targ->transform();
  if (_timeNows < _timeMaxs) {
    _timeNows = std::min(_timeNows + engine::Time::deltaTime(), _timeMaxs);
    const float p = _timeNows / _timeMaxs;
    _timePost = _ease != nullptr ? _ease(p) : p;
    transform.SetLocalPosition(Lerp(_postNows, _postTarg, _timePost));
    if (_scalTart != glm::vec3(0.0f)) transform.SetLocalScale(Lerp(_scalNows, _scalTart, _timePost));
    return;
  }
  // There since the last frame: report it now.
  _moving = false;
  QoTime::Ins().Rems(qoro::Bind(this, &StarMove::move));
  std::shared_ptr<qoro::util::QoHand> call = std::move(_call);
  _call = nullptr;
  _ease = nullptr;
  if (call) call->Invoke();
}

}  // namespace modules::fight::main
