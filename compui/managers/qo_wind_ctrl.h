#pragma once

#include <memory>
#include <vector>

#include "compui/qo_node_ui.h"
#include "framework/util/qo_hand.h"
#include "framework/util/qo_hand_func.h"

namespace qoro::effect::showhideeffect {
class QoSHEffc;
}

namespace qoro::compui {
class QoWind;
class QoWindMask;
}  // namespace qoro::compui

namespace qoro::compui::managers {

// A window manager: one UI layer holding a stack of open windows, each above its mask.
// Showing a window closes the windows it hates and hides (lurks) the ones it names; closing
// it brings those back. The back key and a mask click close the top window unless its
// hide limits say no. Show and hide play the effects of the window, or these defaults.
class QoWindCtrl : public QoNodeUI {
 public:
  // Effect slots.
  static constexpr int SHOW = 0;
  static constexpr int HIDE = 1;
  static constexpr int LEAK = 2;  // a lurking window comes back
  static constexpr int LURK = 3;  // a window is hidden behind a newer one
  static constexpr int MASK_SHOW = 4;
  static constexpr int MASK_HIDE = 5;

  QoWindCtrl();

  // Shows the window on `trans` (again, when it is open: it moves to the top).
  void AddChild(engine::Transform* trans);
  // Asks every open window, top first, to close as cleared (HIDE_TYPE_CLEAR).
  void Clear();

  // Open windows, oldest first; the last is on top.
  std::vector<QoWind*> windows() const;
  QoWind* top() const;

 private:
  using Effect = std::shared_ptr<effect::showhideeffect::QoSHEffc>;

  void LurkChild(engine::Ref<QoWind> child);
  void FocusIn(QoWind* win);
  bool OnBackKey();
  void OnClickMask(QoWindMask* evt);
  void OnWindowHide(QoWind* winN);
  void RemoveChild(engine::Ref<QoWind> winN);
  void ClearWin(QoWind* win);
  void DoEffc(QoWind* win, int type, std::shared_ptr<util::QoHand> call, QoWindMask* mask);

  int IndexOf(const QoWind* win) const;
  void DropDestroyed();
  std::shared_ptr<util::QoHandFunc<bool>> BackHandle();

  std::vector<engine::Ref<QoWind>> _queWind;
  std::vector<Effect> _effc;
};

}  // namespace qoro::compui::managers
