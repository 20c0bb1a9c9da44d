#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/object.h"

namespace engine {

// Weak handle to a scene object or component: copyable, comparable, and empty once the
// target has been destroyed (at the end of the frame in which destruction was asked).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target) {
    if (target != nullptr) life_ = target->LifeToken();
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : target_(other.target_), life_(other.life_) {}

  // The target, or nullptr when there is none or it was destroyed.
  T* Get() const { return life_.expired() ? nullptr : target_; }
  // Dereferencing asserts a live target: test the handle (or use Get()) where it may be empty.
  T* operator->() const {
    T* target = Get();
    assert(target != nullptr && "Ref dereferenced while empty or destroyed; check it (or use Get()) first");
    return target;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool Alive() const { return Get() != nullptr; }

  // Typed view of the same target; empty when the target is not a U.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

  // A destroyed target reads as empty, so it equals nullptr and every other empty handle.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
  }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  template <class U>
  friend class Ref;

  T* target_ = nullptr;
  std::weak_ptr<const void> life_;
};

}  // namespace engine
