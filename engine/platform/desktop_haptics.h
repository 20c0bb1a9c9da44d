#pragma once

#include <functional>
#include <optional>

#include "engine/platform/haptics.h"

namespace engine {

// The desktop has no motor: it counts the vibrations asked for and notes when the last
// one came, so tests and the bot can check them.
class DesktopHaptics final : public HapticsBackend {
 public:
  // `now` gives the time to note, in seconds.
  explicit DesktopHaptics(std::function<double()> now) : now_(std::move(now)) {}

  void Vibrate() override {
    ++count_;
    last_time_ = now_();
  }

  int count() const { return count_; }
  std::optional<double> lastTime() const { return last_time_; }

 private:
  std::function<double()> now_;
  int count_ = 0;
  std::optional<double> last_time_;
};

}  // namespace engine
