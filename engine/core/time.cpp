/*
 * Forwards the static time getters to the bound FrameState, or to a default one.
 */
#include "engine/core/time.h"

namespace engine {

namespace {
const FrameState kIdle;
const FrameState* bound = &kIdle;
}  // namespace

// Only the pointer is kept, so the state must outlive its binding; null restores the default.
void Time::Bind(const FrameState* state) { bound = state ? state : &kIdle; }
const FrameState& Time::state() { return *bound; }
float Time::deltaTime() { return bound->in_fixed_step ? bound->fixed_delta : bound->delta; }
float Time::fixedDeltaTime() { return bound->fixed_delta; }
double Time::time() { return bound->time; }
double Time::realtimeSinceStartup() { return bound->realtime; }
std::uint64_t Time::frameCount() { return bound->frame; }

}  // namespace engine
