#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>

#include "engine/core/ref.h"

namespace engine {
class HeadlessDriver;
}

class Element;

namespace modules::fight {

class FieldTrial;

// A simple player for a field trial: once the pile has settled it taps, through real pointer
// presses at the screen points the field camera gives, an element it can reach (one the
// physics raycast from that point hits first), preferring kinds already in the bar, until the
// level is cleared or the bar overflows.
class FieldBot {
 public:
  struct Report {
    int level = 0;
    std::string result;  // "cleared", "overflow", or "stuck" when no tap could be placed
    int taps = 0;
    std::uint64_t frames = 0;
    double seconds = 0;  // simulated

    // One JSON object on one line.
    std::string ToJson() const;
  };

  FieldBot(engine::HeadlessDriver& driver, FieldTrial& trial);

  // Plays one frame (press, release or wait, then the frame itself); false once the level is over.
  bool Frame();
  // Frames until the level is over.
  Report Play();
  Report report() const;

  // `glintbox --headless --field LEVEL --bot`: opens the level, plays it, prints the report
  // line on stdout. The exit code: 0, or 1 when the field could not be opened.
  static int Run(engine::HeadlessDriver& driver, int level);
  // `glintbox --headless --autoplay N [--field FIRST]`: plays N levels from FIRST (default 1),
  // going on to the next level after a clear and retrying after an overflow, one report line each.
  static int Autoplay(engine::HeadlessDriver& driver, int first_level, int levels);

 private:
  enum class Phase { kSettling, kChoosing, kPressed, kResting };

  bool Over() const;
  std::optional<glm::vec2> ChooseTarget();
  // Where a tap reaches the element, if the raycast there hits it first.
  std::optional<glm::vec2> ReachPoint(Element& element) const;

  engine::HeadlessDriver& driver_;
  engine::Ref<FieldTrial> trial_;
  Phase phase_ = Phase::kSettling;
  glm::vec2 press_{0.0f};
  int rest_frames_ = 0;
  int taps_ = 0;
  int last_progress_ = -1;
  double last_change_ = 0;
  bool stuck_ = false;
};

}  // namespace modules::fight
