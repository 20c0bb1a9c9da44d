/*
 * Moves a progress bar forward by one unit over a given time, from `nows` to `nows` + 1. Do starts
 * a loop that calls OnTime each frame, and the last step stops the loop and runs the callback. The
 * lock and box variants first load their numbers from the saved data.
 */
#include "modules/fight/main/prog_ani.h"

#include <algorithm>
#include <limits>

#include "compui/qo_prog.h"
#include "engine/core/time.h"
#include "framework/util/qo_hand_acti.h"
#include "framework/util/qo_time.h"
#include "gamedata/db.h"

namespace modules::fight::main {

namespace {
// Stands in for both bounds while the bar moves, where Update passes 0 and `maxs`.
constexpr float kKeep = static_cast<float>(std::numeric_limits<int>::min());
}

ProgAni::ProgAni(QoProg* prog) : prog(prog) {}

ProgAni::~ProgAni() {
  if (!_loop) return;
  // The loop captures `this`, so it must go before the object does. Find is used with a null test
  // because the timer service may already be gone.
  if (qoro::util::QoTime* time = qoro::util::QoTime::Find()) time->Rems(_loop);
}

void ProgAni::Do(float time, Call call) {
  timeNows = 0;
  _call = std::move(call);
  timeMaxs = time;
  QoProg* bar = prog.Get();
  if (bar != nullptr) bar->SetThre(0, static_cast<float>(maxs), false);
  // A restart removes the running loop first; two loops would advance `timeNows` twice a frame.
  if (_loop) qoro::util::QoTime::Ins().Rems(_loop);
  _loop = qoro::util::QoHandActi<>::C(bar, [this] { OnTime(); });
  qoro::util::QoTime::Ins().LoopFrame(1, _loop);
}

void ProgAni::OnTime() {
  timeNows = std::min(timeNows + engine::Time::deltaTime(), timeMaxs);
  // Halfway through a 0.5 s run from 3, the bar shows 3 + 0.25 / 0.5 = 3.5. A time of zero counts
  // as done on the first tick and avoids the division.
  float done = timeMaxs > 0 ? timeNows / timeMaxs : 1.0f;
  if (QoProg* bar = prog.Get()) bar->SetData(static_cast<float>(nows) + done, kKeep, kKeep);
  if (timeNows < timeMaxs) return;
  qoro::util::QoTime::Ins().Rems(_loop);
  _loop = nullptr;
  // The callback may start this animation again.
  Call call = std::move(_call);
  _call = {};
  if (call) call();
}

// Jumps to the end value and discards the callback without running it; when no loop is running it
// does nothing.
void ProgAni::Finish() {
  if (!_loop) return;
  qoro::util::QoTime::Ins().Rems(_loop);
  _loop = nullptr;
  _call = {};
  if (QoProg* bar = prog.Get()) bar->SetData(static_cast<float>(nows + 1), kKeep, kKeep);
}

void ProgAni::Update() {
  if (QoProg* bar = prog.Get()) bar->SetData(static_cast<float>(nows), 0, static_cast<float>(maxs));
}

void ProgAniLock::Do(float time, Call call) {
  // Loaded before the base Do, which passes `maxs` to the bar at once.
  std::tie(nows, maxs) = gamedata::DB::comm->GetLock();
  ProgAni::Do(time, std::move(call));
}

void ProgAniLock::Update() {
  std::tie(nows, maxs) = gamedata::DB::comm->GetLock();
  ProgAni::Update();
}

void ProgAniBoxs::Do(float time, Call call) {
  std::tie(nows, maxs) = gamedata::DB::comm->GetBoxs();
  ProgAni::Do(time, std::move(call));
}

void ProgAniBoxs::Update() {
  std::tie(nows, maxs) = gamedata::DB::comm->GetBoxs();
  ProgAni::Update();
}

void ProgAniBoxs::Init(int nows, int maxs) {
  // The parameters hide the fields of the same names, so this draws the given numbers and leaves
  // the stored ones unchanged.
  if (QoProg* bar = prog.Get()) bar->SetData(static_cast<float>(nows), 0, static_cast<float>(maxs));
}

}  // namespace modules::fight::main
