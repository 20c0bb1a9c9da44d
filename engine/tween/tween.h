#pragma once

#include <functional>
#include <memory>

#include "engine/tween/tween_state.h"

namespace engine {

// A handle to one tween, to set it up and to stop it. Setters chain. Copies share the
// tween; once it has finished or was killed the handle does nothing and reads inactive.
// A delay set after the tween has begun moving is ignored.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  // `loops` runs of the whole duration; negative runs until killed.
  Tween& SetLoops(int loops, LoopType type = LoopType::kRestart);
  // Called once, after the end value has been set.
  Tween& OnComplete(std::function<void()> call);

  // Stops it; with `complete`, sets the end value and calls back first.
  void Kill(bool complete = false);
  // Running or waiting for its delay.
  bool active() const;

 private:
  std::weak_ptr<TweenState> state_;
};

}  // namespace engine
