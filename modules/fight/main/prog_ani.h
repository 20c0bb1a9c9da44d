#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "framework/core/delegate.h"

class QoProg;

namespace qoro::util {
class QoHand;
}

namespace modules::fight::main {

// One step of a progress bar, animated: the bar glides from `nows` to `nows` + 1 of `maxs`
// over `timeMaxs` seconds, then calls back. Its timer belongs to the bar, so it ends with it.
class ProgAni {
 public:
  using Call = qoro::Delegate<void()>;

  explicit ProgAni(QoProg* prog);
  virtual ~ProgAni();
  ProgAni(const ProgAni&) = delete;
  ProgAni& operator=(const ProgAni&) = delete;

  virtual void Do(float time, Call call);
  // Draws the bar still at `nows` of `maxs`.
  virtual void Update();
  // Ends a running step at once: the bar shows its end and the callback is dropped.
  void Finish();
  bool running() const { return _loop != nullptr; }

  int nows = 0;
  int maxs = 1;
  engine::Ref<QoProg> prog;
  float timeNows = 0;
  float timeMaxs = 0;

 protected:
  void OnTime();

  Call _call;
  std::shared_ptr<qoro::util::QoHand> _loop;
};

// The bar toward the next model unlock (DB.comm.GetLock).
class ProgAniLock : public ProgAni {
 public:
  using ProgAni::ProgAni;
  void Do(float time, Call call) override;
  void Update() override;
};

// The bar toward the next level chest (DB.comm.GetBoxs).
class ProgAniBoxs : public ProgAni {
 public:
  using ProgAni::ProgAni;
  void Do(float time, Call call) override;
  void Update() override;
  // Draws `nows` of `maxs` without touching the fields.
  void Init(int nows, int maxs);
};

}  // namespace modules::fight::main
