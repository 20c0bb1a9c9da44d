#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "framework/mvc/qo_module.h"
#include "modules/fight/core/fight_field.h"

class Element;

namespace modules::fight {

class FightCoreView;
class FightHud;

// The play module: owns the 3D field and the HUD for the whole run, starts a level each time it
// is shown or restarted, opens the play windows, charges one power per restart and goes back
// to the home screen. Windows and the HUD are found by their template paths; where one is not
// there yet, one error names the path and play goes on without it.
class Fight final : public qoro::mvc::QoModule, public FightField {
 public:
  static constexpr const char* NAME = "Fight";

  static constexpr const char* FIELD = "module/fight/FightView";
  static constexpr const char* HUD = "module/fight/FightUIView";
  static constexpr const char* GUIDE = "module/fight/FightGuideView";
  static constexpr const char* PEDDLE = "module/fight/PeddleWindow";
  static constexpr const char* TIME_OVER = "module/fight/TimeOverWindow";
  static constexpr const char* OVERFLOW = "module/fight/OverflowWindow";
  static constexpr const char* PAUSE = "module/fight/PauseWindow";
  static constexpr const char* RESULT = "module/fight/RestuleWindow";

  Fight() : QoModule(NAME) {}

  FightCoreView* core() const { return _core.Get(); }
  // The HUD, or nullptr while its template is missing.
  FightHud* main() const { return _main.Get(); }

  Factory* factory() const override;
  Collect* collect() const override;
  engine::Camera* camera() const override;

  qoro::mvc::ListenList Listen() override;

  // Open play windows, each made from its template; one logged error when it is missing.
  void OnShowGuide(std::vector<engine::Ref<Element>> obj);
  void ShowPeddle();
  void ShowTimeOver();
  void OnOverFlow();
  void OnShowPause();
  void OnShowResult(int star);

  // "FIGHT_REDO": pay one power, then start the level again, or, with none left, the alert.
  void OnRedo();
  // "FIGHT_BACK_HOME": clear the level and show the home screen.
  void OnBackHome();

 protected:
  void Init() override;
  void OnShow() override;

 private:
  engine::Ref<FightCoreView> _core;
  engine::Ref<FightHud> _main;
  int _levsPrev = 0;
  engine::Ref<engine::GameObject> _timeOver;
  engine::Ref<engine::GameObject> _over;
};

}  // namespace modules::fight
