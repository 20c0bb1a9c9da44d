/*
 * Turns a module name into a live module. Get looks the name up in a fixed table and calls the
 * maker stored beside it, which adds the module component to a new object in the scene that holds
 * the app facade. The table is built once and holds only makers, so asking twice makes two
 * objects.
 */
#include "modules/module_cfgs.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "framework/mvc/qo_app.h"
#include "modules/fight/fight.h"
#include "modules/mainui/main_ui.h"
#include "modules/sound/sound.h"

namespace modules {

namespace {
template <class T>
qoro::mvc::QoModule* MakeModule() {
  // Into the facade's own scene; the module's Init() names the object after the module.
  qoro::mvc::QoAPP* app = qoro::mvc::QoAPP::Ins();
  engine::Scene* scene = app != nullptr ? app->gameObject().scene() : nullptr;
  // With no facade, or a facade outside a scene, there is nowhere to put the object; the caller
  // gets nullptr here without a log line.
  if (scene == nullptr) return nullptr;
  return scene->CreateObject("module")->AddComponent<T>();
}
}  // namespace

const std::map<std::string, ModuleCfgs::Make, std::less<>>& ModuleCfgs::Dic() {
  static const std::map<std::string, Make, std::less<>> _dic{
      {SOUND, &MakeModule<sound::Sound>},
      {MAINS, &MakeModule<mainui::MainUI>},
      {FIGHT, &MakeModule<fight::Fight>},
  };
  return _dic;
}

qoro::mvc::QoModule* ModuleCfgs::Get(const std::string& name) {
  auto found = Dic().find(name);
  if (found == Dic().end()) {
    engine::Log::Error("no screen module is made under the name '{}'", name);
    return nullptr;
  }
  return found->second();
}

}  // namespace modules
