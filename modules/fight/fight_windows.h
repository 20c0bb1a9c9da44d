#pragma once

#include <vector>

#include "engine/core/ref.h"

class Element;

namespace modules::fight {

// How the play module opens the windows of a level: a fresh instance of the template (or the
// kept one), then Show on the component of its root that takes the call. A window's class
// derives from the one that matches how it is opened.

// Peddle offer, time-over and overflow rescues, pause: Show() with no arguments.
class FightWindow {
 public:
  virtual ~FightWindow() = default;
  virtual void Show() = 0;
};

// The result window: Show(stars earned).
class FightResultWindow {
 public:
  virtual ~FightResultWindow() = default;
  virtual void Show(int star) = 0;
};

// The first-level guide: Show(the elements the spawner laid out for it).
class FightGuide {
 public:
  virtual ~FightGuide() = default;
  virtual void Show(std::vector<engine::Ref<Element>> obj) = 0;
};

}  // namespace modules::fight
