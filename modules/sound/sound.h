#pragma once

#include "engine/core/ref.h"
#include "framework/mvc/qo_module.h"

namespace engine {
class ComponentRegistry;
}

namespace modules::sound {

class SoundView;

// The sound module: game code sends "PLAY_VOICE" with a sound UUID and its view plays it.
class Sound : public qoro::mvc::QoModule {
 public:
  Sound() : QoModule("Sound") {}

  qoro::mvc::ListenList Listen() override;
  SoundView* view() const { return _view.Get(); }

 protected:
  // Instantiates "module/sound/SoundView", then registers.
  void Init() override;

 private:
  engine::Ref<SoundView> _view;
};

// The component types of the sound module's templates.
void RegisterSoundComponents(engine::ComponentRegistry& registry);

}  // namespace modules::sound
