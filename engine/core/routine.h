#pragma once

#include <cstdint>
#include <utility>

#include "engine/compat/coroutine.h"

namespace engine {

using RoutineId = std::uint64_t;

// A routine: a coroutine bound to a component that resumes on later frames.
//   Routine Blink() { for (;;) { Toggle(); co_await WaitSeconds{0.5f}; } }
//   StartRoutine(Blink());
// Awaiting another Routine runs it to its end first (it starts at once).
class Routine {
 public:
  enum class WaitKind { kNone, kNextFrame, kSeconds };

  struct promise_type {
    WaitKind wait = WaitKind::kNone;
    float wait_seconds = 0;
    bool armed = false;
    std::uint64_t resume_frame = 0;
    double resume_time = 0;
    compat::coroutine_handle<promise_type> child;

    Routine get_return_object() {
      return Routine(compat::coroutine_handle<promise_type>::from_promise(*this));
    }
    compat::suspend_always initial_suspend() noexcept { return {}; }
    compat::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    void Request(WaitKind kind, float seconds) {
      wait = kind;
      wait_seconds = seconds;
      armed = false;
    }
  };
  using Handle = compat::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  // co_await on a routine: run it to its end before going on.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Resume on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept {
    handle.promise().Request(Routine::WaitKind::kNextFrame, 0);
  }
  void await_resume() const noexcept {}
};

// Resume in the first later frame at which `seconds` of (capped) frame time have passed.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept {
    handle.promise().Request(Routine::WaitKind::kSeconds, seconds);
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
