/*
 * Runs one timed move at a time for its element. Move records start, target and callback and
 * registers a per-frame step, which interpolates from the recorded start and, on the last frame,
 * unregisters itself and then reports.
 */
#include "modules/fight/core/element_move.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "framework/util/qo_hand_acti.h"
#include "framework/util/qo_time.h"
#include "modules/fight/core/element.h"

using qoro::util::QoHandActi;
using qoro::util::QoTime;

ElementMove::ElementMove(Element* targ) : _targ(targ) {}

ElementMove::~ElementMove() = default;

void ElementMove::Move(glm::vec3 postTarg, float t, std::shared_ptr<qoro::util::QoHand> call,
                       glm::vec3 scalTarg, EaseCurve ease) {
  // Ends a running move first, so the step is never registered twice.
  Stop();
  _postTarg = postTarg;
  _postNows = _targ->transform().position();
  _timeNows = 0;
  _timePost = 0;
  _timeMaxs = t;
  _scalNows = glm::vec3(1.0f);
  _scalTart = scalTarg;
  _ease = ease;
  if (call) _call = std::move(call);
  // The element owns the handle, so the timer service drops the step once the element is
  // gone, even when nobody stopped the move first.
  QoTime::Ins().LoopFrame(1, QoHandActi<>::C(_targ, qoro::Bind(this, &ElementMove::move)));
  _moving = true;
}

void ElementMove::ChangeTarg(glm::vec3 post) { _postTarg = post; }

void ElementMove::Stop() {
  if (!_moving) return;
  _moving = false;
  QoTime::Ins().Rems(qoro::Bind(this, &ElementMove::move));
}

glm::vec3 ElementMove::Lerp(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * t; }

void ElementMove::move() {
  // Capping the time makes the last frame land exactly: 0.19 s plus a 0.016 s frame gives 0.2,
  // hence p = 1.
  _timeNows = std::min(_timeNows + engine::Time::deltaTime(), _timeMaxs);
  const float p = _timeMaxs > 0 ? _timeNows / _timeMaxs : 1.0f;
  // An eased value is not clamped: −0.5 puts the element half the distance behind its start.
  _timePost = _ease != nullptr ? _ease(p) : std::clamp(p, 0.0f, 1.0f);

  engine::Transform& transform = _targ->transform();
  transform.SetPosition(Lerp(_postNows, _postTarg, _timePost));
  if (_scalTart != glm::vec3(0.0f)) {
    transform.SetLocalScale(Lerp(_scalNows, _scalTart, std::clamp(_timePost, 0.0f, 1.0f)));
  }

  if (_timeNows >= _timeMaxs) {
    Stop();
    // The callback is taken out before it runs, because it may start a new move on this object and
    // store its own.
    std::shared_ptr<qoro::util::QoHand> call = std::move(_call);
    _call = nullptr;
    _ease = nullptr;
    if (call) call->Invoke();
  }
}
