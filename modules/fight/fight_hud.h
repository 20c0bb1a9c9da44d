#pragma once

#include "framework/mvc/qo_view.h"

namespace modules::fight {

// What the play module asks of its HUD (the view of "module/fight/FightUIView"): Show() resets
// and starts it for the level in DB.comm.Levs, Clear() stops its clock, timers and routines at
// the end of a level. The HUD's class derives from this.
class FightHud : public qoro::mvc::QoView {
 public:
  virtual void Show() = 0;
  virtual void Clear() = 0;

  // When set, the next match neither counts for the combo nor restarts its window (the hint and
  // a taken peddle offer set it).
  bool noComb = false;
};

}  // namespace modules::fight
