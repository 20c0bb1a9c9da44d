#include "engine/tween/tween.h"

namespace engine {

namespace {

// A delay or a loop ends within this much of its length, so float frame times that add
// up to it (three 0.1 s frames for 0.3 s) end it on that frame and not one later.
constexpr double kTimeSlack = 1e-5;

}  // namespace

void TweenState::Advance(double delta) {
  if (waited < delay) {
    waited += delta;
    if (waited + kTimeSlack < delay) return;
    delta = waited - delay;
    if (delta < 0) delta = 0;
    waited = delay;
  }
  if (!begun) {
    track->Begin();
    begun = true;
  }
  elapsed += delta;
  if (duration <= 0) {
    Finish(true);
    return;
  }
  while (elapsed + kTimeSlack >= duration) {
    ++loops_done;
    if (loops >= 0 && loops_done >= loops) {
      Finish(true);
      return;
    }
    elapsed = elapsed > duration ? elapsed - duration : 0;
  }
  float progress = static_cast<float>(elapsed / duration);
  bool backward = loop_type == LoopType::kYoyo && loops_done % 2 == 1;
  track->Apply(EaseValue(ease, backward ? 1 - progress : progress));
}

void TweenState::Finish(bool complete) {
  if (finished) return;
  finished = true;
  if (complete) Complete();
}

void TweenState::Complete() {
  if (!target.alive()) return;
  if (!begun) {
    track->Begin();
    begun = true;
  }
  // A yoyo of an even number of loops ends back where it started.
  bool at_start = loop_type == LoopType::kYoyo && loops > 0 && loops % 2 == 0 && duration > 0;
  track->Apply(at_start ? 0.0f : 1.0f);
  // Taken out first: the callback may kill this tween or drop the last reference to it.
  if (auto call = std::move(on_complete)) call();
}

Tween& Tween::SetDelay(float seconds) {
  if (auto state = state_.lock(); state && !state->begun) state->delay = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto state = state_.lock()) state->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto state = state_.lock(); state && !state->finished) {
    state->loops = loops == 0 ? 1 : loops;
    state->loop_type = type;
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> call) {
  if (auto state = state_.lock(); state && !state->finished) state->on_complete = std::move(call);
  return *this;
}

void Tween::Kill(bool complete) {
  // Held for the call: the callback may let the list drop it.
  if (auto state = state_.lock()) state->Finish(complete);
}

bool Tween::active() const {
  auto state = state_.lock();
  return state && !state->finished && state->target.alive();
}

}  // namespace engine
