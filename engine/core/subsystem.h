#pragma once

namespace engine {

class Runtime;

// Within each frame step, subsystems take their turn by phase, whatever order they were made
// in: the platform first (the window turns OS events into input, the host bridge hands over
// its answers), then what dispatches that input, then the world, then the outputs. Within a
// phase they go in the order they were made.
enum class SubsystemPhase { kPlatform = 0, kInput = 1, kWorld = 2, kOutput = 3 };

// An engine service that takes part in the frame (event system, physics, tweens,
// renderer, audio). The runtime creates each on first use and calls its steps in the
// frame order, by phase; the scene is torn down before any subsystem goes.
class Subsystem {
 public:
  virtual ~Subsystem() = default;

  // When this subsystem takes its steps relative to the others; read once, when it is made.
  virtual SubsystemPhase phase() const { return SubsystemPhase::kWorld; }

  // Frame step 1: platform events become pointer events and are dispatched.
  virtual void OnInput() {}
  // Frame step 2, after every component's FixedUpdate: one step of `step` seconds.
  virtual void OnFixedStep(float step) { (void)step; }
  // Frame step 5.
  virtual void OnTweens(float delta) { (void)delta; }
  // Frame step 7, after destroyed objects were torn down.
  virtual void OnEndOfFrame() {}
  // Frame step 8.
  virtual void OnRender() {}
};

}  // namespace engine
