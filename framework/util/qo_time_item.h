#pragma once

#include <memory>

#include "framework/util/qo_hand.h"

namespace qoro::util {

// One registered timer of QoTime.
class QoTimeItem {
 public:
  QoTimeItem(std::shared_ptr<QoHand> call, float time, int type, int when)
      : call(std::move(call)), time(time), nows(time), type(type), when(when) {}

  std::shared_ptr<QoHand> call;
  float time;  // the period, in seconds (TIMER) or passes (FRAME)
  float nows;  // what is left until the next firing
  int type;    // QoTime::TIMER or QoTime::FRAME
  int when;    // QoTime::UPDATE, LATE or FIXED
  // False once the item has left its list (fired once, or removed).
  bool listed = true;
};

}  // namespace qoro::util
