/*
 * Passes vibration requests to a replaceable back-end while the switch is on; requests made while
 * it is off are dropped, not queued.
 */
#include "engine/platform/haptics.h"

#include <cassert>

#include "engine/core/runtime.h"
#include "engine/platform/desktop_haptics.h"

namespace engine {

// The clock lambda holds a reference and reads the time when called, so the runtime must outlive
// this back-end.
Haptics::Haptics(Runtime& runtime)
    : backend_(std::make_unique<DesktopHaptics>([&runtime] { return runtime.frameState().realtime; })) {}

Haptics& Haptics::Current() {
  Runtime* runtime = Runtime::Current();
  assert(runtime != nullptr && "Haptics::Current needs a runtime: make one (or a HeadlessDriver) first");
  return runtime->Get<Haptics>();
}

void Haptics::Vibrate() {
  if (active_) backend_->Vibrate();
}

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) {
  assert(backend != nullptr && "Haptics::SetBackend needs a back-end; switch off with SetActive(false)");
  backend_ = std::move(backend);
}

}  // namespace engine
