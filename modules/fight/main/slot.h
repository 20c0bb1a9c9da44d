#pragma once

#include <memory>
#include <vector>

#include "compui/qo_node_ui.h"
#include "engine/core/ref.h"
#include "framework/core/delegate.h"

namespace engine {
template <class T>
class ComponentType;
class RectTransform;
}  // namespace engine

namespace qoro::util {
class QoHand;
}

namespace modules::fight::main {

// The star multiplier bar: a marker (child "imgMark") swings from end to end at 600 UI units
// a second; every frame the multiplier of the zone under it goes to the callback. Zones are
// distances from the centre in percent of the full width: below 4 gives 5, below 14 gives 4,
// below 26 gives 3, farther out 2. Without its rect transform or the marker the bar is inert:
// it never moves and never calls back.
class Slot : public qoro::compui::QoNodeUI {
 public:
  using Call = qoro::Delegate<void(int)>;

  static void Describe(engine::ComponentType<Slot>& type);

  // The marker back to the centre, moving right.
  void Re();
  // Starts the marker; `call` hears the multiplier every frame.
  void Do(Call call);
  // Freezes the marker where it is.
  void Stop();

  // The multiplier of a marker at local x (the zone limit belongs to the outer zone).
  int MultAt(float x) const;
  bool running() const { return _running; }
  float halfWidth() const { return _l; }
  engine::RectTransform* mark() const { return _trsMark.Get(); }

 protected:
  void Awake() override;

 private:
  void Loop();

  std::vector<float> _lisRato;
  std::vector<float> _lisMult;
  engine::Ref<engine::RectTransform> _trsMark;
  float _postY = 0;
  float _postX = 0;
  int _dirt = 1;
  float _s = 600;
  float _l = 0;
  Call _call;
  std::shared_ptr<qoro::util::QoHand> _loop;
  bool _running = false;
};

}  // namespace modules::fight::main
