#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/core/object.h"

namespace qoro {

// Identity of a callable: the receiver object and the method it calls. Two delegates made
// separately for the same object and method are equal; so are two for the same free
// function. A lambda is its own identity, shared by its copies.
class CallId {
 public:
  CallId() = default;

  template <class Receiver, class Method>
  static CallId ForMethod(const Receiver* receiver, Method method) {
    static_assert(std::is_member_function_pointer_v<Method>);
    static_assert(sizeof(Method) <= kMethodBytes, "member function pointers larger than expected");
    CallId id;
    id.receiver_ = MostDerived(receiver);
    id.method_type_ = &typeid(Method);
    std::memcpy(id.method_.data(), &method, sizeof(Method));
    return id;
  }
  template <class Function>
  static CallId ForFunction(Function* function) {
    static_assert(std::is_function_v<Function>);
    CallId id;
    id.method_type_ = &typeid(Function*);
    std::memcpy(id.method_.data(), &function, sizeof(Function*));
    return id;
  }
  // A fresh identity equal to no other.
  static CallId Unique();

  bool empty() const { return method_type_ == nullptr && unique_ == 0; }
  // The receiver's address (its most-derived object), or nullptr for functions and lambdas.
  const void* receiver() const { return receiver_; }

  friend bool operator==(const CallId& a, const CallId& b) {
    if (a.receiver_ != b.receiver_ || a.unique_ != b.unique_) return false;
    if ((a.method_type_ == nullptr) != (b.method_type_ == nullptr)) return false;
    return a.method_type_ == nullptr || (*a.method_type_ == *b.method_type_ && a.method_ == b.method_);
  }

 private:
  static constexpr std::size_t kMethodBytes = 2 * sizeof(void*);

  template <class T>
  static const void* MostDerived(const T* receiver) {
    // Two base-class views of one object must compare as the same receiver.
    if constexpr (std::is_polymorphic_v<T>) {
      return dynamic_cast<const void*>(receiver);
    } else {
      return receiver;
    }
  }

  const void* receiver_ = nullptr;
  const std::type_info* method_type_ = nullptr;
  std::array<unsigned char, kMethodBytes> method_{};
  std::uint64_t unique_ = 0;
};

// What every callable of the framework shares: its identity, and whether its receiver is
// still alive. A receiver that is an engine object (a component, a scene object) is
// followed through its life token, so nothing calls into it once it is destroyed.
class Callable {
 public:
  Callable() = default;
  Callable(CallId id, std::weak_ptr<const void> life, bool tracked)
      : id_(id), life_(std::move(life)), tracked_(tracked) {}

  const CallId& id() const { return id_; }
  bool empty() const { return id_.empty(); }
  // False once a followed receiver has been destroyed.
  bool Alive() const { return !tracked_ || !life_.expired(); }

  friend bool operator==(const Callable& a, const Callable& b) { return a.id_ == b.id_; }

 protected:
  template <class Receiver>
  static Callable ForReceiver(const Receiver* receiver, CallId id) {
    if constexpr (std::is_base_of_v<engine::Object, Receiver>) {
      return Callable(id, receiver->LifeToken(), true);
    } else {
      return Callable(id, {}, false);
    }
  }

 private:
  CallId id_;
  std::weak_ptr<const void> life_;
  bool tracked_ = false;
};

// A method bound to its receiver, as written at the call site: qoro::Bind(this, &Hud::OnTick).
// Converts to a Delegate of a matching signature and to a notification Handler.
template <class Receiver, class Method>
struct BoundMethod {
  Receiver* receiver;
  Method method;
};

template <class Receiver, class Method>
requires std::is_member_function_pointer_v<Method> BoundMethod<Receiver, Method> Bind(Receiver* receiver,
                                                                                      Method method) {
  return {receiver, method};
}

}  // namespace qoro
