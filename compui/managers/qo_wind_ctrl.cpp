/*
 * Keeps a stack of open windows and takes them through showing, lurking, coming back and closing.
 * AddChild closes or lurks the windows the newcomer names, stacks it, places its mask and then the
 * window, and starts the show effect. A close arrives through EvtClose at OnWindowHide, which
 * frees the windows below, unstacks the window and starts the hide effect, with RemoveChild as its
 * end call. Effects may end late, so LurkChild and RemoveChild check the current state before
 * acting.
 */
#include "compui/managers/qo_wind_ctrl.h"

#include <algorithm>
#include <cmath>

#include "compui/effect/qo_fade_hide_effc.h"
#include "compui/effect/qo_fade_show_effc.h"
#include "compui/managers/qo_back.h"
#include "compui/qo_comp_ui.h"
#include "compui/qo_wind.h"
#include "compui/qo_wind_mask.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "framework/util/qo_hand_acti.h"

namespace qoro::compui::managers {

using effect::showhideeffect::QoFadeHideEffc;
using effect::showhideeffect::QoFadeShowEffc;

// The order follows the slot constants: even slots (SHOW, LEAK, MASK_SHOW) fade in, odd ones
// (HIDE, LURK, MASK_HIDE) fade out. DoEffc indexes this list directly, so a new slot needs an
// entry here.
QoWindCtrl::QoWindCtrl()
    : _effc{std::make_shared<QoFadeShowEffc>(), std::make_shared<QoFadeHideEffc>(),
            std::make_shared<QoFadeShowEffc>(), std::make_shared<QoFadeHideEffc>(),
            std::make_shared<QoFadeShowEffc>(), std::make_shared<QoFadeHideEffc>()} {}

std::vector<QoWind*> QoWindCtrl::windows() const {
  std::vector<QoWind*> open;
  for (const auto& win : _queWind) {
    if (QoWind* live = win.Get()) open.push_back(live);
  }
  return open;
}

QoWind* QoWindCtrl::top() const {
  for (auto it = _queWind.rbegin(); it != _queWind.rend(); ++it) {
    if (QoWind* live = it->Get()) return live;
  }
  return nullptr;
}

int QoWindCtrl::IndexOf(const QoWind* win) const {
  for (std::size_t i = 0; i < _queWind.size(); ++i) {
    if (_queWind[i].Get() == win) return static_cast<int>(i);
  }
  return -1;
}

void QoWindCtrl::DropDestroyed() {
  std::erase_if(_queWind, [](const engine::Ref<QoWind>& win) { return !win; });
}

// Builds a new handle each time; QoBack::Deg finds the registered one by comparing callables, not
// pointers, so none has to be stored.
std::shared_ptr<util::QoHandFunc<bool>> QoWindCtrl::BackHandle() {
  return util::QoHandFunc<bool>::C(this, Bind(this, &QoWindCtrl::OnBackKey));
}

void QoWindCtrl::AddChild(engine::Transform* trans) {
  if (trans == nullptr) return;
  QoWind* win = trans->GetComponent<QoWind>();
  if (win == nullptr) {
    engine::Log::Error("window layer '{}': '{}' carries no QoWind; placed as a plain node",
                       gameObject().name(), trans->gameObject().name());
    trans->gameObject().SetParent(&gameObject(), false);
    return;
  }
  // It logged the part it lacks; stacked, it would be laid out without a rect.
  if (win->CloseInert()) return;
  DropDestroyed();
  const int index = IndexOf(win);
  if (index >= 0) _queWind.erase(_queWind.begin() + index);

  // Walk copies: closing and lurking windows change the stack.
  std::vector<engine::Ref<QoWind>> open = _queWind;
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    if (QoWind* window = it->Get(); window != nullptr && win->TestHate(*window)) window->HideType(0);
  }
  open = _queWind;
  // Stops at the old position, so a window shown again does not count twice the ones lurking below
  // it. With A, W, B open and W shown again, index is 1, `open` is A, B, and only B is tested.
  for (int p = static_cast<int>(open.size()) - 1; p >= std::max(index, 0); --p) {
    QoWind* window = open[p].Get();
    if (window == nullptr || !win->TestLurk(*window)) continue;
    window->_lurkNum += 1;
    DoEffc(window, LURK,
           util::QoHandActi<engine::Ref<QoWind>>::C(this, Bind(this, &QoWindCtrl::LurkChild),
                                                    engine::Ref<QoWind>(window)),
           nullptr);
  }

  if (index < 0) {
    win->EvtFocus.Add({this, &QoWindCtrl::FocusIn});
    win->EvtClose.Add({this, &QoWindCtrl::OnWindowHide});
    QoBack::Ins(runtime()).Reg(BackHandle(), false);
  }
  _queWind.emplace_back(win);

  if (QoWindMask* mask = win->windMask.Get()) {
    mask->gameObject().SetParent(&gameObject(), false);
    mask->gameObject().SetAsLastSibling();
    if (index < 0) mask->EvtClick.Add({this, &QoWindCtrl::OnClickMask});
    DoEffc(win, MASK_SHOW, nullptr, mask);
  }

  float x = win->locationX;
  // Values from -1 to 1 are fractions of the UI size: 0.5 becomes half of W, while 200 stays 200.
  // The height follows the same rule.
  if (std::abs(x) <= 1) x *= static_cast<float>(QoCompUI::W);
  float y = win->locationY;
  if (std::abs(y) <= 1) y *= static_cast<float>(QoCompUI::H);
  win->gameObject().SetParent(&gameObject(), false);
  win->gameObject().SetAsLastSibling();
  win->transform().SetLocalPosition({x, y, 0.0f});

  win->OnShowInit();
  DoEffc(win, SHOW, util::QoHandActi<>::C(win, Bind(win, &QoWind::OnShowOver)), nullptr);
}

void QoWindCtrl::Clear() {
  std::vector<engine::Ref<QoWind>> open = _queWind;
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    if (QoWind* window = it->Get()) window->HideType(QoWind::HIDE_TYPE_CLEAR);
  }
}

void QoWindCtrl::LurkChild(engine::Ref<QoWind> child) {
  QoWind* window = child.Get();
  // A window that came back before its lurk fade ended stays shown.
  if (window == nullptr || window->_lurkNum <= 0) return;
  if (window->gameObject().parent() == &gameObject()) window->gameObject().SetActive(false);
}

void QoWindCtrl::FocusIn(QoWind* win) {
  const int index = IndexOf(win);
  if (index < 0) return;
  _queWind.erase(_queWind.begin() + index);
  _queWind.emplace_back(win);
  win->gameObject().SetAsLastSibling();
}

bool QoWindCtrl::OnBackKey() {
  QoWind* window = top();
  if (window == nullptr || (window->hideType & QoWind::HIDE_LIMIT_BACK) != 0) return false;
  window->HideType(0);
  return true;
}

void QoWindCtrl::OnClickMask(QoWindMask* evt) {
  (void)evt;
  QoWind* window = top();
  if (window == nullptr || (window->hideType & QoWind::HIDE_LIMIT_MASK) != 0) return;
  window->HideType(0);
}

void QoWindCtrl::OnWindowHide(QoWind* winN) {
  DropDestroyed();
  const int index = IndexOf(winN);
  // Copied while the window is still stacked, since its position tells which ones lie below; if it
  // is not found, the list is empty.
  std::vector<engine::Ref<QoWind>> below(_queWind.begin(), _queWind.begin() + std::max(index, 0));
  for (auto it = below.rbegin(); it != below.rend(); ++it) {
    QoWind* window = it->Get();
    if (window == nullptr || !winN->TestLurk(*window)) continue;
    window->_lurkNum -= 1;
    // Two windows can hide the same one: the first close takes its count from 2 to 1 and it stays
    // hidden, the second to 0 and it returns.
    if (window->_lurkNum > 0) continue;
    window->_lurkNum = 0;
    window->gameObject().SetActive(true);
    window->OnReToShow();
    DoEffc(window, LEAK, nullptr, nullptr);
  }
  // Unstacked before the effect starts: top() then already gives the next window, and RemoveChild
  // can take a position found later as a sign that the window was shown again.
  ClearWin(winN);
  DoEffc(winN, HIDE,
         util::QoHandActi<engine::Ref<QoWind>>::C(this, Bind(this, &QoWindCtrl::RemoveChild),
                                                  engine::Ref<QoWind>(winN)),
         nullptr);
  if (QoWindMask* mask = winN->windMask.Get()) {
    mask->EvtClick.Rem({this, &QoWindCtrl::OnClickMask});
    DoEffc(winN, MASK_HIDE, nullptr, mask);
  }
}

void QoWindCtrl::ClearWin(QoWind* win) {
  const int index = IndexOf(win);
  // A repeated call must stop here: the back handles of all windows compare equal, so another Deg
  // would remove one belonging to a window still open.
  if (index < 0) return;
  _queWind.erase(_queWind.begin() + index);
  win->EvtFocus.Rem({this, &QoWindCtrl::FocusIn});
  win->EvtClose.Rem({this, &QoWindCtrl::OnWindowHide});
  QoBack::Ins(runtime()).Deg(BackHandle());
  // A lurking window may be inactive; it is switched on for its hide effect, and the zero count
  // stops a late LurkChild from switching it off.
  win->_lurkNum = 0;
  win->gameObject().SetActive(true);
}

void QoWindCtrl::RemoveChild(engine::Ref<QoWind> winN) {
  QoWind* window = winN.Get();
  // Shown again while it was fading out: it stays where it is.
  if (window == nullptr || IndexOf(window) >= 0) return;
  engine::RectTransform* hole = QoCompUI::HOLE.Get();
  window->gameObject().SetParent(hole != nullptr ? &hole->gameObject() : nullptr, false);
  if (QoWindMask* mask = window->windMask.Get()) mask->gameObject().SetParent(&window->gameObject(), false);
  window->OnHideOver();
}

void QoWindCtrl::DoEffc(QoWind* win, int type, std::shared_ptr<util::QoHand> call, QoWindMask* mask) {
  const auto slot = static_cast<std::size_t>(type);
  // The window's own effect wins when its list reaches the slot and the entry is set: a list of
  // two replaces SHOW and HIDE, and the other four slots use the defaults.
  Effect effect = slot < win->effc.size() && win->effc[slot] ? win->effc[slot] : _effc[slot];
  engine::Component* target = mask != nullptr ? static_cast<engine::Component*>(mask) : win;
  effect->DoEffc(target, std::move(call));
}

}  // namespace qoro::compui::managers
