#pragma once

namespace bridge {

// A host that keeps time by the game's frames: the host player calls it at the start of each
// frame, before the bridge takes the host's answers, with the runtime's running time (the
// simulated clock headless). Main thread only.
class HostFrames {
 public:
  virtual ~HostFrames() = default;
  virtual void OnFrame(double now) = 0;
};

}  // namespace bridge
