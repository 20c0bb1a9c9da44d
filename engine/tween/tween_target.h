#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

// Whom a tween belongs to. Kill and IsTweening find tweens by it. A scene object or
// component is watched: once it is destroyed its tweens stop silently. Any other address
// can serve as a plain key, unwatched (the caller keeps it alive while tweens run).
class TweenTarget {
 public:
  TweenTarget(const Object* object) : key_(object), object_(object), watched_(object != nullptr) {}
  TweenTarget(const Object& object) : TweenTarget(&object) {}
  static TweenTarget Key(const void* key) {
    TweenTarget target(nullptr);
    target.key_ = key;
    return target;
  }

  const void* key() const { return key_; }
  // False once a watched target is destroyed.
  bool alive() const { return !watched_ || object_.Alive(); }
  // Same target, and not one that has been destroyed (its address may be reused).
  bool Matches(const TweenTarget& other) const { return key_ == other.key_ && alive() && other.alive(); }

 private:
  const void* key_ = nullptr;
  Ref<const Object> object_;
  bool watched_ = false;
};

}  // namespace engine
