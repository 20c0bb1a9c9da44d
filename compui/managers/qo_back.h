#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "framework/util/qo_hand_func.h"

namespace qoro::compui::managers {

// The back key dispatcher: only the last registered handle is asked when the back key is
// pressed. A handle registered with `rem` is dropped once it answers true.
class QoBack : public engine::Component {
 public:
  using Fun = std::shared_ptr<util::QoHandFunc<bool>>;

  // The dispatcher of `runtime`'s scene, made on a new object "QoBack" on first use.
  static QoBack& Ins(engine::Runtime& runtime);

  void Reg(Fun fun, bool rem);
  // Removes the latest registration of the same callable; nothing when there is none.
  void Deg(const Fun& fun);
  // Asks the last registered handle.
  void Close();

  int count() const { return static_cast<int>(_queues.size()); }

 protected:
  void Update() override;

 private:
  static inline engine::Ref<QoBack> _ins;

  std::vector<Fun> _queues;
  std::vector<bool> _remove;
};

}  // namespace qoro::compui::managers
