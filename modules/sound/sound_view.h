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
// the template's music source. Volumes start from the saved sound switch. The music dips to
// kDuck of its volume while an effect plays, so effects stay clear over it.
class SoundView : public qoro::mvc::QoView {
 public:
  static constexpr float kDuck = 0.55f;
  static constexpr float kDuckSeconds = 0.08f;   // down to kDuck
  static constexpr float kUnduckSeconds = 0.6f;  // back up to 1

  // Template fields: "_music" (the music's audio source).
  static void Describe(engine::ComponentType<SoundView>& type);

  qoro::mvc::ListenList Listen() override;

  SourceAllot* voice() const { return _voice.Get(); }
  std::shared_ptr<const cfgs::SoundCfgs> nowMusic() const { return _nowMusic; }
  // The share of the music's volume it plays at now: 1, or less while effects duck it.
  float duck() const { return _duck; }

  engine::Ref<engine::AudioSource> _music;

 protected:
  // Adds the sound controller (the "click" preset) and the effect pool, then sets volumes.
  void Awake() override;
  // Moves the music's duck toward kDuck while any effect plays, back toward 1 after.
  void Update() override;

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
  float _musicVolume = 1;
  float _duck = 1;
};

}  // namespace modules::sound
