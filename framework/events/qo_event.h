#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "framework/core/value.h"

namespace qoro::core::events {

// An object-local event: dispatched by a dispatcher to its listeners for the event's type,
// in priority order, and (when it bubbles) on to the dispatchers of enclosing scene objects.
class QoEvent {
 public:
  static constexpr const char* CLICK = "click";
  static constexpr const char* MOUSE_OVER = "mouse_over";
  static constexpr const char* MOUSE_OUT = "mouse_out";
  static constexpr const char* MOUSE_DOWN = "mouse_down";
  static constexpr const char* MOUSE_UP = "mouse_up";
  static constexpr const char* CLOSE = "close";
  static constexpr const char* RESIZE = "resize";
  static constexpr const char* CLEAR = "clear";
  static constexpr const char* CHANGE = "change";
  static constexpr const char* SELECT = "select";
  static constexpr const char* SCROLL = "scroll";
  static constexpr const char* IO_ERROR = "io_error";
  static constexpr const char* PROGRESS = "progress";
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* INIT_OVER = "INIT_OVER";

  enum class QoEventStop : int { STOP_NONE = 0, STOP_PROPAGATION = 1, STOP_IMMEDIATE = 2 };
  enum class QoEventPhase : int { CAPTURING_PHASE = 0, AT_TARGET = 1, BUBBLING_PHASE = 2 };

  explicit QoEvent(std::string type, Value data = {}, bool bubbles = false)
      : type_(std::move(type)), data_(std::move(data)), bubbles_(bubbles) {}

  const std::string& Type() const { return type_; }
  const Value& Data() const { return data_; }
  bool bubbles() const { return bubbles_; }
  QoEventStop stopType() const { return stopType_; }

  // The remaining listeners of the current dispatcher still run; no enclosing one is reached.
  void stopPropagation() { stopType_ = QoEventStop::STOP_PROPAGATION; }
  // No further listener runs, here or above.
  void StopImmediatePropagation() { stopType_ = QoEventStop::STOP_IMMEDIATE; }

  // Same type, data and bubbling; stop type, phase and targets start afresh.
  QoEvent Clone() const { return QoEvent(type_, data_, bubbles_); }

  // Free for senders and listeners; the dispatchers never change it.
  QoEventPhase eventPhase = QoEventPhase::CAPTURING_PHASE;
  // The dispatcher where dispatch began (set by the first dispatch when empty).
  engine::Ref<engine::Object> target;
  // The dispatcher whose listeners are being called.
  engine::Ref<engine::Object> currentTarget;

 private:
  std::string type_;
  Value data_;
  bool bubbles_ = false;
  QoEventStop stopType_ = QoEventStop::STOP_NONE;
};

}  // namespace qoro::core::events
