#include "engine/platform/haptics.h"

#include <cassert>

#include "engine/core/runtime.h"
#include "engine/platform/desktop_haptics.h"

namespace engine {

Haptics::Haptics(Runtime& runtime)
    : backend_(std::make_unique<DesktopHaptics>([&runtime] { return runtime.frameState().realtime; })) {}

void Haptics::Vibrate() {
  if (active_) backend_->Vibrate();
}

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) {
  assert(backend != nullptr && "Haptics::SetBackend needs a back-end; switch off with SetActive(false)");
  backend_ = std::move(backend);
}

}  // namespace engine
