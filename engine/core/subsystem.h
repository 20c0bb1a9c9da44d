#pragma once

namespace engine {

class Runtime;

// An engine service that takes part in the frame (event system, physics, tweens,
// renderer, audio). The runtime creates each on first use and calls its steps in the
// frame order; the scene is torn down before any subsystem goes.
class Subsystem {
 public:
  virtual ~Subsystem() = default;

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
