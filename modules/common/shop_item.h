#pragma once

#include "compui/qo_node_ui.h"
#include "engine/core/ref.h"

namespace engine {
template <class T>
class ComponentType;
}

namespace qoro::compui {
class QoBtns;
}

namespace modules::common {

// One offer of the shop: after a video, one power and two of tool `_UUID`, then the reward
// list shows them. The same offer can be taken again with another video.
class ShopItem : public qoro::compui::QoNodeUI {
 public:
  // Template fields: "_UUID" (tool 1 to 4), "_btnBuys".
  static void Describe(engine::ComponentType<ShopItem>& type);

  void OnBuys(qoro::compui::QoBtns* obj);
  void OnVideoOver();

  int UUID() const { return _UUID; }
  qoro::compui::QoBtns* buys() const { return _btnBuys.Get(); }

 protected:
  void Awake() override;

 private:
  int _UUID = 1;
  engine::Ref<qoro::compui::QoBtns> _btnBuys;
};

}  // namespace modules::common
