/*
 * Starts an awaited routine at once and logs exceptions that escape a routine.
 */
#include "engine/core/routine.h"

#include <exception>

#include "engine/core/log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& error) {
    Log::Error("routine stopped by an exception: {}", error.what());
  } catch (...) {
    Log::Error("routine stopped by an unknown exception");
  }
}

bool Routine::await_suspend(Handle parent) {
  handle_.resume();
  if (handle_.done()) {
    Reset();
    // False lets the parent continue at once, without waiting a frame.
    return false;
  }
  // The parent's promise now holds the handle.
  parent.promise().child = Release();
  return true;
}

}  // namespace engine
