/*
 * Runs callbacks after a countdown in seconds or passes. Registration appends items to a one-shot
 * or a repeating list, and each engine pass counts down the items of its own phase and invokes
 * those that reach zero. Removal only clears an item's listed flag; Compact erases such items once
 * no pass is running, which keeps the raw pointers held by a pass valid.
 */
#include "framework/util/qo_time.h"

#include <algorithm>
#include <cassert>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace qoro::util {

engine::Ref<QoTime> QoTime::_ins;

QoTime& QoTime::Ins() {
  engine::Runtime* runtime = engine::Runtime::Current();
  assert(runtime != nullptr && "QoTime::Ins needs a running Runtime");
  QoTime* existing = _ins.Get();
  // Tests make many runtimes: a service left in another live scene is not this one's.
  if (existing != nullptr && existing->gameObject().scene() == &runtime->scene() &&
      !existing->gameObject().destroyPending()) {
    return *existing;
  }
  QoTime* made = runtime->scene().CreateObject("QoTime")->AddComponent<QoTime>();
  _ins = made;
  return *made;
}

void QoTime::Add(List& list, float time, std::shared_ptr<QoHand> call, int type, int when) {
  if (!call) {
    engine::Log::Error("QoTime: a timer without a callback handle was ignored");
    return;
  }
  // A time of zero or less is accepted and comes due in the first pass of its phase that counts
  // it.
  list.push_back(std::make_unique<QoTimeItem>(std::move(call), time, type, when));
}

void QoTime::OnceTimer(float time, std::shared_ptr<QoHand> call, int when) {
  Add(_lisOnce, time, std::move(call), TIMER, when);
}

void QoTime::LoopTimer(float time, std::shared_ptr<QoHand> call, int when, bool runs) {
  // Add takes the handle away by move. This copy also keeps it alive if the immediate callback
  // removes its own item.
  std::shared_ptr<QoHand> kept = call;
  Add(_lisLoop, time, std::move(call), TIMER, when);
  if (runs && kept) kept->Invoke();
}

void QoTime::OnceFrame(int frame, std::shared_ptr<QoHand> call, int when) {
  Add(_lisOnce, static_cast<float>(frame), std::move(call), FRAME, when);
}

void QoTime::LoopFrame(float frame, std::shared_ptr<QoHand> call, int when, bool runs) {
  std::shared_ptr<QoHand> kept = call;
  Add(_lisLoop, frame, std::move(call), FRAME, when);
  if (runs && kept) kept->Invoke();
}

void QoTime::Rems(const std::shared_ptr<QoHand>& call) {
  if (call) Rems(call->call.id());
}

void QoTime::Rems(const CallId& call) {
  RemoveWhere([&](const QoTimeItem& item) { return item.call->call.id() == call; });
}

void QoTime::RemsAlls(const engine::Object* targ) {
  // Handles made without an owner hold a null targ, so null must not reach the comparison.
  if (targ == nullptr) return;
  RemoveWhere([&](const QoTimeItem& item) { return item.call->targ == targ; });
}

template <class Match>
void QoTime::RemoveWhere(Match match) {
  for (List* list : {&_lisOnce, &_lisLoop}) {
    for (auto& item : *list) {
      if (item->listed && match(*item)) item->listed = false;
    }
  }
  Compact();
}

void QoTime::Compact() {
  // A callback may call Rems in the middle of a walk. Since passes_ is a count, the end of a
  // nested pass still leaves the outer walk's items allocated.
  if (passes_ > 0) return;
  auto unlisted = [](const std::unique_ptr<QoTimeItem>& item) { return !item->listed; };
  std::erase_if(_lisOnce, unlisted);
  std::erase_if(_lisLoop, unlisted);
}

namespace {

std::size_t ListedCount(const std::vector<std::unique_ptr<QoTimeItem>>& list) {
  return static_cast<std::size_t>(
      std::count_if(list.begin(), list.end(), [](const auto& item) { return item->listed; }));
}

}  // namespace

std::size_t QoTime::OnceCount() const { return ListedCount(_lisOnce); }

std::size_t QoTime::LoopCount() const { return ListedCount(_lisLoop); }

bool QoTime::CountDown(QoTimeItem& item, float delta) {
  // A FRAME item of 3 goes 2, 1, 0 and is due in the third pass.
  item.nows -= item.type == TIMER ? delta : 1.0f;
  return item.nows <= 0;
}

bool QoTime::Due(QoTimeItem& item, int type, float delta) {
  if (item.when != type) return false;
  // An item removed by an earlier callback of this pass is still in the walk, so its flag is
  // checked here.
  if (!CountDown(item, delta) || !item.listed) return false;
  if (!item.call->Alive()) {
    item.listed = false;
    return false;
  }
  return true;
}

void QoTime::Loop(int type) {
  const float delta = type == FIXED ? engine::Time::fixedDeltaTime() : engine::Time::deltaTime();
  // Items stay allocated while a pass walks them; Compact() runs once the pass is over,
  // also when a callback throws.
  struct Pass {
    QoTime& time;
    explicit Pass(QoTime& t) : time(t) { ++time.passes_; }
    ~Pass() {
      --time.passes_;
      time.Compact();
    }
  } pass(*this);

  // Callbacks may append to _lisOnce and reallocate it, so the walk uses its own pointers.
  // One-shots added meanwhile wait for a later pass.
  std::vector<QoTimeItem*> walk;
  walk.reserve(_lisOnce.size());
  for (const auto& item : _lisOnce) walk.push_back(item.get());
  for (QoTimeItem* item : walk) {
    if (!Due(*item, type, delta)) continue;
    item->call->Invoke();
    item->listed = false;
  }

  // Copied after the one-shots ran: a repeating item they added counts in this pass.
  walk.clear();
  for (const auto& item : _lisLoop) walk.push_back(item.get());
  for (QoTimeItem* item : walk) {
    if (!Due(*item, type, delta)) continue;
    // Restarted before the call and assigned, not added: with 0.1 s left, a delta of 0.3 gives
    // -0.2, and a 0.5 s item restarts at 0.5.
    item->nows = item->time;
    item->call->Invoke();
  }
}

}  // namespace qoro::util
