#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "framework/core/callable.h"
#include "framework/events/qo_event_dispatcher_mono.h"
#include "framework/util/qo_hand.h"
#include "framework/util/qo_time_item.h"

namespace qoro::util {

// The timer service: one scene component running one-shot and repeating callbacks counted
// in seconds or in passes, in the frame update, the after-update pass or the physics step.
// Each pass walks a copy of its list, so callbacks may add and remove items; a removed item
// is not called again, not even later in the same pass. A repeating item fires at most once
// per pass: a long frame does not catch up, and the overshoot is dropped.
// An item whose callable's receiver, or whose owner, has been destroyed is dropped unfired.
class QoTime : public ::qoro::core::events::QoEventDispatcherMono {
 public:
  static constexpr int TIMER = 0;  // counted in seconds
  static constexpr int FRAME = 1;  // counted in passes
  static constexpr int UPDATE = 0;
  static constexpr int LATE = 1;
  static constexpr int FIXED = 2;

  // The service of the current runtime's scene, made on a scene object "QoTime" when there
  // is none (or the last one was destroyed).
  static QoTime& Ins();
  // The service made by Ins, while it lives; never makes one. For destructors, which may run
  // while the scene itself is being torn down.
  static QoTime* Find() { return _ins.Get(); }

  void OnceTimer(float time, std::shared_ptr<QoHand> call, int when = UPDATE);
  // With `runs`, the callback also runs once now.
  void LoopTimer(float time, std::shared_ptr<QoHand> call, int when = UPDATE, bool runs = false);
  void OnceFrame(int frame, std::shared_ptr<QoHand> call, int when = UPDATE);
  void LoopFrame(float frame, std::shared_ptr<QoHand> call, int when = UPDATE, bool runs = false);

  // Removes every item, one-shot or repeating, whose handle wraps the same callable.
  void Rems(const std::shared_ptr<QoHand>& call);
  void Rems(const Callable& call) { Rems(call.id()); }
  template <class Receiver, class Method>
  void Rems(BoundMethod<Receiver, Method> call) {
    Rems(CallId::ForMethod(call.receiver, call.method));
  }
  void Rems(const CallId& call);
  // Removes every item whose handle was made with this very owner.
  void RemsAlls(const engine::Object* targ);

  // Items waiting, for inspection.
  std::size_t OnceCount() const;
  std::size_t LoopCount() const;

 protected:
  void Update() override { Loop(UPDATE); }
  void LateUpdate() override { Loop(LATE); }
  void FixedUpdate() override { Loop(FIXED); }

 private:
  using List = std::vector<std::unique_ptr<QoTimeItem>>;

  void Add(List& list, float time, std::shared_ptr<QoHand> call, int type, int when);
  void Loop(int type);
  // Counts the item down; true when it is due.
  static bool CountDown(QoTimeItem& item, float delta);
  // Counts the item down in a pass of `type`; true when it fires now. A listed item whose
  // target is gone is unlisted instead.
  static bool Due(QoTimeItem& item, int type, float delta);
  template <class Match>
  void RemoveWhere(Match match);
  // Drops unlisted items, unless a pass is walking the lists.
  void Compact();

  static engine::Ref<QoTime> _ins;

  List _lisOnce;
  List _lisLoop;
  int passes_ = 0;
};

}  // namespace qoro::util
