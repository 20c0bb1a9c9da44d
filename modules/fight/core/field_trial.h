#pragma once

#include "engine/core/ref.h"
#include "framework/mvc/qo_module.h"
#include "modules/fight/core/fight_field.h"

namespace modules::fight {

// The play field on its own, to try the spawner and the bar before the play module exists:
// the field template with a spawner and a bar, one level built in it, pointer taps through
// the field camera's physics raycaster, and the field-side notifications (tools, rescue,
// magnet) routed to the spawner and the bar. Registers as the "Fight" module, so the
// elements find their spawner the way they will in the game.
class FieldTrial final : public qoro::mvc::QoModule, public FightField {
 public:
  static constexpr const char* TEMPLATE = "module/fight/FightView";
  static constexpr const char* BACKDROP = "module/skin/bg1";

  enum class Result { kPlaying, kCleared, kOverflow };

  FieldTrial() : QoModule(MODULE) {}

  // Makes the facade when there is none, reads the level and model tables (unless already
  // read), instantiates the field and builds `level` in it. nullptr, with a logged error,
  // when the field template is missing or a "Fight" module is registered already.
  static FieldTrial* Open(int level);

  // Clears whatever is left and builds `level` afresh.
  void Play(int level);
  void Clear();

  int level() const { return _level; }
  // How the level went so far: cleared ("FIGHT_COLLECT_ALL"), or overflowed ("FIGHT_OVERFLOW")
  // until a rescue.
  Result result() const { return _result; }

  Factory* factory() const override { return _factory.Get(); }
  Collect* collect() const override { return _collect.Get(); }
  engine::Camera* camera() const override { return _camera.Get(); }

  qoro::mvc::ListenList Listen() override;

 private:
  bool Assemble();
  void DressBackdrop();
  void OnUseTool(int UUID);
  void OnOverflowRelive();
  void OnPeddle();
  void OnCollectAll();
  void OnOverFlow();

  engine::Ref<Factory> _factory;
  engine::Ref<Collect> _collect;
  engine::Ref<engine::Camera> _camera;
  int _level = 0;
  Result _result = Result::kPlaying;
};

}  // namespace modules::fight
