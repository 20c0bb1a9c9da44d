#include "modules/fight/main/unlock_window.h"

#include "compui/qo_btns.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "modules/common/open_window.h"
#include "modules/fight/main/unlock_prev.h"

namespace modules::fight::main {

void UnlockWindow::Describe(engine::ComponentType<UnlockWindow>& type) {
  type.Name("UnlockWindow")
      .Inherit<QoWind>()
      .Field("_btnSure", &UnlockWindow::_btnSure)
      .Field("_comPrev", &UnlockWindow::_comPrev);
}

void UnlockWindow::InitSet() {
  if (auto* sure = _btnSure.Get()) sure->EvtClick.Add({this, &UnlockWindow::OnSure});
  QoWind::InitSet();
}

void UnlockWindow::Show(qoro::Delegate<void()> call) {
  if (inert()) {
    call();
    CloseInert();
    return;
  }
  common::ShowOnPopup(*this);
  if (UnlockPrev* prev = _comPrev.Get()) prev->Init();
  _call = std::move(call);
}

void UnlockWindow::OnSure(qoro::compui::QoBtns* obj) {
  (void)obj;
  // The models are drawn over every window: they go now, not after the fade.
  if (UnlockPrev* prev = _comPrev.Get()) prev->gameObject().SetActive(false);
  _call();
  HideType(0);
}

void UnlockWindow::OnHideOver() {
  // The preview lives on the 3D layer by now, no longer under the window.
  if (UnlockPrev* prev = _comPrev.Get()) engine::Destroy(&prev->gameObject());
  OnceWind::OnHideOver();
}

}  // namespace modules::fight::main
