#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/ease.h"
#include "engine/tween/tween_target.h"
#include "engine/tween/tween_value.h"

namespace engine {

enum class LoopType {
  kRestart,  // each loop runs from the start value to the end value again
  kYoyo,     // loops alternate forward and backward
};

// The value a tween drives, behind one interface whatever its type.
class TweenTrack {
 public:
  virtual ~TweenTrack() = default;
  // Reads the start value; runs when the delay is over.
  virtual void Begin() = 0;
  virtual void Apply(float eased) = 0;
};

template <TweenValue V>
class ValueTrack final : public TweenTrack {
 public:
  ValueTrack(std::function<V()> get, std::function<void(V)> set, V to)
      : get_(std::move(get)), set_(std::move(set)), to_(to) {}
  void Begin() override { from_ = get_(); }
  void Apply(float eased) override { set_(Interpolate(from_, to_, eased)); }

 private:
  std::function<V()> get_;
  std::function<void(V)> set_;
  V from_{};
  V to_;
};

// One running tween. Shared between the Tweens list and any Tween handles.
struct TweenState {
  TweenTarget target;
  std::unique_ptr<TweenTrack> track;
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::kOutQuad;
  int loops = 1;  // negative: forever
  LoopType loop_type = LoopType::kRestart;
  std::function<void()> on_complete;
  std::uint64_t born_frame = 0;

  double waited = 0;
  double elapsed = 0;  // within the current loop
  int loops_done = 0;
  bool begun = false;
  bool finished = false;

  TweenState(TweenTarget who, std::unique_ptr<TweenTrack> what, float seconds, std::uint64_t frame)
      : target(who), track(std::move(what)), duration(seconds), born_frame(frame) {}

  // Moves time on by `delta` seconds; at the end sets the end value and calls back.
  void Advance(double delta);
  // Stops. With `complete`, as if its time had run out: end value, then the callback
  // (not when the target is gone). Once only.
  void Finish(bool complete);
  // The end value and the callback (which runs at most once), unless the target is gone.
  void Complete();
};

}  // namespace engine
