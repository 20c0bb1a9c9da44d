/*
 * Owns the list of tweens, moves them on at each OnTweens call and stops them on request. The
 * move, scale, rotate and anchor helpers wrap a getter and a setter for To, which hands the
 * finished track to Add. Stopping a tween only marks it; Prune takes marked ones out later, so the
 * list can grow but not shrink while OnTweens walks it.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cassert>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace engine {

Tweens::Tweens(Runtime& runtime) : runtime_(runtime) {}

Tweens::~Tweens() = default;

Tweens& Tweens::Current() {
  Runtime* runtime = Runtime::Current();
  assert(runtime != nullptr && "Tweens::Current needs a runtime: make one (or a HeadlessDriver) first");
  return runtime->Get<Tweens>();
}

Tween Tweens::Add(TweenTarget target, std::unique_ptr<TweenTrack> track, float seconds) {
  // The frame stamp makes OnTweens pass over the tween until the frame number changes, even when a
  // callback adds it in the middle of a walk.
  auto state = std::make_shared<TweenState>(target, std::move(track), seconds, runtime_.frameState().frame);
  // The list holds the lasting owner; the returned handle has only a weak reference.
  tweens_.push_back(state);
  return Tween(state);
}

Tween Tweens::LocalMove(Transform& transform, glm::vec3 to, float seconds) {
  // The lambdas outlive this call, so they hold a Ref and test it at each use. The helpers below
  // do the same.
  Ref<Transform> ref(&transform);
  return To<glm::vec3>(
      &transform, [ref] { return ref ? ref->localPosition() : glm::vec3(0); },
      [ref](glm::vec3 value) {
        if (ref) ref->SetLocalPosition(value);
      },
      to, seconds);
}

Tween Tweens::LocalScale(Transform& transform, glm::vec3 to, float seconds) {
  Ref<Transform> ref(&transform);
  return To<glm::vec3>(
      &transform, [ref] { return ref ? ref->localScale() : glm::vec3(1); },
      [ref](glm::vec3 value) {
        if (ref) ref->SetLocalScale(value);
      },
      to, seconds);
}

Tween Tweens::LocalRotate(Transform& transform, glm::quat to, float seconds) {
  Ref<Transform> ref(&transform);
  return To<glm::quat>(
      &transform, [ref] { return ref ? ref->localRotation() : glm::quat(1, 0, 0, 0); },
      [ref](glm::quat value) {
        if (ref) ref->SetLocalRotation(value);
      },
      to, seconds);
}

Tween Tweens::AnchorPos(RectTransform& rect, glm::vec2 to, float seconds) {
  Ref<RectTransform> ref(&rect);
  return To<glm::vec2>(
      &rect, [ref] { return ref ? ref->anchoredPosition() : glm::vec2(0); },
      [ref](glm::vec2 value) {
        if (ref) ref->SetAnchoredPosition(value);
      },
      to, seconds);
}

int Tweens::Stop(const std::function<bool(const TweenState&)>& which, bool complete) {
  // Marked first, called back after: a callback that kills or starts tweens of the same
  // target sees these as already gone.
  std::vector<std::shared_ptr<TweenState>> stopping;
  for (const auto& tween : tweens_) {
    // Skipping finished tweens keeps the count to those still running and stops a nested Kill from
    // completing one twice.
    if (!tween->finished && tween->target.alive() && which(*tween)) stopping.push_back(tween);
  }
  for (const auto& tween : stopping) tween->finished = true;
  if (complete) {
    // Calls Complete and not Finish, which would return at once because the mark is already set.
    for (const auto& tween : stopping) tween->Complete();
  }
  Prune();
  return static_cast<int>(stopping.size());
}

int Tweens::Kill(TweenTarget target, bool complete) {
  return Stop([&target](const TweenState& tween) { return tween.target.Matches(target); }, complete);
}

int Tweens::KillAll(bool complete) {
  return Stop([](const TweenState&) { return true; }, complete);
}

bool Tweens::IsTweening(TweenTarget target) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&target](const auto& tween) {
    return !tween->finished && tween->target.Matches(target);
  });
}

int Tweens::activeCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& tween) {
    return !tween->finished && tween->target.alive();
  }));
}

void Tweens::OnTweens(float delta) {
  const std::uint64_t frame = runtime_.frameState().frame;
  // While this is above 0, a Kill from a callback leaves the entries in place, so the index below
  // stays valid.
  ++walking_;
  // By index over shared copies: callbacks append to the list and may drop entries' last handles.
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    std::shared_ptr<TweenState> tween = tweens_[i];
    if (tween->finished || tween->born_frame == frame) continue;
    if (!tween->target.alive()) {
      // Only marked: a tween whose target is gone neither sets a value nor calls back.
      tween->finished = true;
      continue;
    }
    tween->Advance(delta);
  }
  --walking_;
  // Must follow the decrement, or Prune would return without erasing.
  Prune();
}

void Tweens::Prune() {
  if (walking_ > 0) return;
  std::erase_if(tweens_, [](const auto& tween) { return tween->finished || !tween->target.alive(); });
}

}  // namespace engine
