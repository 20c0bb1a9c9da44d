#pragma once

#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "framework/mvc/qo_view.h"

namespace cfgs {
class SoundCfgs;
}
namespace com::qoro::core {
class QoSoundCtrl;
}
namespace engine {
class AudioSource;
template <class T>
class ComponentType;
}  // namespace engine

namespace modules::sound {

class SourceAllot;

// Plays what the game asks for by notification: effects on the pooled sources, music on
// the template's music source. Volumes start from the saved sound switch.
class SoundView : public qoro::mvc::QoView {
 public:
  // Template fields: "_music" (the music's audio source).
  static void Describe(engine::ComponentType<SoundView>& type);

  qoro::mvc::ListenList Listen() override;

  SourceAllot* voice() const { return _voice.Get(); }
  std::shared_ptr<const cfgs::SoundCfgs> nowMusic() const { return _nowMusic; }

  engine::Ref<engine::AudioSource> _music;

 protected:
  // Adds the sound controller (the "click" preset) and the effect pool, then sets volumes.
  void Awake() override;

 private:
  void SetMusicVolume(float value);
  void SetVoiceVolume(float value);
  void PlayVoice(std::string UUID);
  void PlayMusic(std::string ID);
  void StopMusic();
  // The music routine of one request; it ends once a later request or a stop came.
  engine::Routine LoadMusic(std::string ID, int request);

  engine::Ref<SourceAllot> _voice;
  engine::Ref<com::qoro::core::QoSoundCtrl> _ctrl;
  std::shared_ptr<const cfgs::SoundCfgs> _nowMusic;
  int _musicRequest = 0;
};

}  // namespace modules::sound
