#pragma once

#include "engine/core/ref.h"
#include "framework/core/delegate.h"
#include "modules/common/once_wind.h"

namespace qoro::compui {
class QoBtns;
}

namespace modules::fight::main {

class UnlockPrev;

// "New objects": the models the level just won unlocks, turning in a 3D preview. Its button
// hands control back to the result window.
class UnlockWindow : public common::OnceWind {
 public:
  static constexpr const char* PATH = "module/fight/UnlockWindow";

  // Template fields: those of QoWind and "_btnSure", "_comPrev".
  static void Describe(engine::ComponentType<UnlockWindow>& type);

  void Show(qoro::Delegate<void()> call);
  void OnSure(qoro::compui::QoBtns* obj);
  void OnHideOver() override;

  UnlockPrev* preview() const { return _comPrev.Get(); }
  qoro::compui::QoBtns* sure() const { return _btnSure.Get(); }

 protected:
  void InitSet() override;

 private:
  engine::Ref<qoro::compui::QoBtns> _btnSure;
  engine::Ref<UnlockPrev> _comPrev;
  qoro::Delegate<void()> _call;
};

}  // namespace modules::fight::main
