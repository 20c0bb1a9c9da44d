#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/subsystem.h"
#include "engine/tween/tween.h"

namespace engine {

class RectTransform;
class Runtime;
class Transform;

// Things with an opacity of their own (canvas groups).
template <class T>
concept HasAlpha = requires(T& target, float alpha) {
  { target.alpha() } -> std::convertible_to<float>;
  target.SetAlpha(alpha);
};

// Things with a colour (images, labels, materials).
template <class T>
concept HasColor = requires(T& target, Color color) {
  { target.color() } -> std::convertible_to<Color>;
  target.SetColor(color);
};

// The tween service: tweens move values over time with an easing curve, in the frame's
// tween step (after routines, before late update). Defaults: ease-out quad, no delay,
// one loop. A tween reads its start value when its delay is over; a tween made during a
// frame starts counting in the next one. Completion callbacks may start and kill tweens.
class Tweens final : public Subsystem {
 public:
  explicit Tweens(Runtime& runtime);
  ~Tweens() override;

  // The current runtime's tween service.
  static Tweens& Current();

  // Any value through a getter and a setter, to `to` in `seconds`.
  template <TweenValue V>
  Tween To(TweenTarget target, std::type_identity_t<std::function<V()>> get,
           std::type_identity_t<std::function<void(V)>> set, V to, float seconds) {
    return Add(target, std::make_unique<ValueTrack<V>>(std::move(get), std::move(set), to), seconds);
  }

  Tween LocalMove(Transform& transform, glm::vec3 to, float seconds);
  Tween LocalScale(Transform& transform, glm::vec3 to, float seconds);
  Tween LocalRotate(Transform& transform, glm::quat to, float seconds);
  Tween AnchorPos(RectTransform& rect, glm::vec2 to, float seconds);

  // Opacity: alpha() / SetAlpha() where the target has them, else the colour's alpha.
  template <class T>
  requires std::derived_from<T, Object> &&(HasAlpha<T> || HasColor<T>)Tween
      Fade(T& target, float alpha, float seconds);
  template <class T>
  requires std::derived_from<T, Object> && HasColor<T> Tween ColorTo(T& target, Color to, float seconds);

  // Stops every tween of the target; with `complete` each first sets its end value and
  // calls back. Returns how many were running.
  int Kill(TweenTarget target, bool complete = false);
  int KillAll(bool complete = false);
  bool IsTweening(TweenTarget target) const;
  int activeCount() const;

  void OnTweens(float delta) override;

 private:
  Tween Add(TweenTarget target, std::unique_ptr<TweenTrack> track, float seconds);
  int Stop(const std::function<bool(const TweenState&)>& which, bool complete);
  void Prune();

  Runtime& runtime_;
  std::vector<std::shared_ptr<TweenState>> tweens_;
  int walking_ = 0;
};

template <class T>
requires std::derived_from<T, Object> &&
    (HasAlpha<T> || HasColor<T>)Tween Tweens::Fade(T& target, float alpha, float seconds) {
  Ref<T> ref(&target);
  if constexpr (HasAlpha<T>) {
    return To<float>(
        &target, [ref] { return ref ? static_cast<float>(ref->alpha()) : 0.0f; },
        [ref](float value) {
          if (ref) ref->SetAlpha(value);
        },
        alpha, seconds);
  } else {
    // Only the alpha moves, so a colour change made meanwhile is kept.
    return To<float>(
        &target, [ref] { return ref ? static_cast<Color>(ref->color()).a : 0.0f; },
        [ref](float value) {
          if (ref) ref->SetColor(static_cast<Color>(ref->color()).WithAlpha(value));
        },
        alpha, seconds);
  }
}

template <class T>
requires std::derived_from<T, Object> && HasColor<T> Tween Tweens::ColorTo(T& target, Color to,
                                                                           float seconds) {
  Ref<T> ref(&target);
  return To<Color>(
      &target, [ref] { return ref ? static_cast<Color>(ref->color()) : Color(); },
      [ref](Color value) {
        if (ref) ref->SetColor(value);
      },
      to, seconds);
}

}  // namespace engine
