#pragma once

#include <memory>

#include "engine/core/subsystem.h"

namespace engine {

class Runtime;

// What a platform does to vibrate the device once.
class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;
  virtual void Vibrate() = 0;
};

// Haptic feedback: a switch and one default vibration. Vibrating while switched off does
// nothing. Starts switched on with the desktop back-end (which only records).
class Haptics final : public Subsystem {
 public:
  explicit Haptics(Runtime& runtime);

  // The current runtime's haptics.
  static Haptics& Current();

  bool active() const { return active_; }
  void SetActive(bool active) { active_ = active; }

  // One default vibration, when switched on.
  void Vibrate();

  HapticsBackend& backend() { return *backend_; }
  void SetBackend(std::unique_ptr<HapticsBackend> backend);

 private:
  std::unique_ptr<HapticsBackend> backend_;
  bool active_ = true;
};

}  // namespace engine
