#pragma once

#include "engine/core/ref.h"
#include "modules/common/once_wind.h"
#include "modules/fight/fight_windows.h"

namespace qoro::compui {
class QoBtns;
class QoTabs;
}  // namespace qoro::compui

namespace modules::fight::main {

// The level paused: sound and vibration switches, home (costs one power), restart (the play
// module charges it) and continue. The clock was stopped by the HUD; any way out other than
// home or restart lets it run again, the back key included.
class PauseWindow : public common::OnceWind, public FightWindow {
 public:
  static constexpr const char* PATH = "module/fight/PauseWindow";

  // Template fields: those of QoWind and "_tabSoun", "_tabVibr", "_btnHome", "_btnRedo",
  // "_btnGoon".
  static void Describe(engine::ComponentType<PauseWindow>& type);

  void Show() override;
  void OnSoundChange(qoro::compui::QoTabs* obj);
  void OnVibriChange(qoro::compui::QoTabs* obj);
  void OnHome(qoro::compui::QoBtns* obj);
  void OnRedo(qoro::compui::QoBtns* obj);
  void OnHide(qoro::compui::QoBtns* obj);
  void OnHideOver() override;

 protected:
  void InitGet() override;
  void InitSet() override;

 private:
  // Home and restart leave the level, once: the analytics line `analyse` (the level appended),
  // `power` and the play module's `notf` as one change of the saved data, an interstitial, then
  // the window closes.
  void Leave(const char* analyse, const char* notf, int power);
  engine::Ref<qoro::compui::QoTabs> _tabSoun;
  engine::Ref<qoro::compui::QoTabs> _tabVibr;
  engine::Ref<qoro::compui::QoBtns> _btnHome;
  engine::Ref<qoro::compui::QoBtns> _btnRedo;
  engine::Ref<qoro::compui::QoBtns> _btnGoon;
  // Set once a button has decided where the level goes.
  bool _left = false;
};

}  // namespace modules::fight::main
