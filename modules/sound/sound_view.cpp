/*
 * Turns sound notifications into playback. Effects go straight to the SourceAllot pool, while
 * music runs in a routine that loads the clip, plays it and repeats it. PlayMusic and StopMusic
 * raise _musicRequest, which is how an older routine learns that it must end. The music source's
 * volume is the product of _musicVolume and _duck, the first set by notification and the second
 * moved by Update.
 */
#include "modules/sound/sound_view.h"

#include <algorithm>

#include "config/cfgs/sound_cfgs.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "framework/core/qo_sound_ctrl.h"
#include "framework/notf.h"
#include "gamedata/db.h"
#include "modules/sound/source_allot.h"

namespace modules::sound {

using ::mvc::Notf;

void SoundView::Describe(engine::ComponentType<SoundView>& type) {
  type.Name("SoundView").Field("_music", &SoundView::_music);
}

void SoundView::Awake() {
  auto* ctrl = gameObject().AddComponent<com::qoro::core::QoSoundCtrl>();
  // The controller gets the same PlayVoice that the PLAY_VOICE notification calls, so its clicks
  // share the effect pool.
  ctrl->Init(qoro::Bind(this, &SoundView::PlayVoice),
             std::vector<std::string>{com::qoro::core::QoSoundCtrl::CLICK},
             std::vector<std::string>{"click"});
  _ctrl = ctrl;
  _voice = gameObject().AddComponent<SourceAllot>();
  if (!_music) engine::Log::Error("sound view '{}' has no music source (_music)", gameObject().name());
  // Before saved data is loaded the switch reads as on.
  const bool on = gamedata::DB::sets == nullptr || gamedata::DB::sets->sound();
  // The pool has to exist by now, since SetVoiceVolume drops the value when there is none.
  SetMusicVolume(on ? 1.0f : 0.0f);
  SetVoiceVolume(on ? 1.0f : 0.0f);
}

qoro::mvc::ListenList SoundView::Listen() {
  return {Notf::SET_MUSIC_VOLUME, qoro::Bind(this, &SoundView::SetMusicVolume),
          Notf::SET_VOICE_VOLUME, qoro::Bind(this, &SoundView::SetVoiceVolume),
          Notf::PLAY_MUSIC,       qoro::Bind(this, &SoundView::PlayMusic),
          Notf::PLAY_VOICE,       qoro::Bind(this, &SoundView::PlayVoice),
          Notf::STOP_MUSIC,       qoro::Bind(this, &SoundView::StopMusic)};
}

void SoundView::SetMusicVolume(float value) {
  _musicVolume = value;
  if (engine::AudioSource* music = _music.Get()) music->SetVolume(_musicVolume * _duck);
}

void SoundView::Update() {
  engine::AudioSource* music = _music.Get();
  if (music == nullptr) return;
  bool effects = false;
  for (engine::AudioSource* source : gameObject().GetComponents<engine::AudioSource>()) {
    // The music source can be among the components found here and must not count, or music would
    // duck itself.
    if (source != music && source->isPlaying()) effects = true;
  }
  const float delta = engine::Time::deltaTime();
  // The 0.45 between 1 and kDuck is spread over the fade time. A frame of 0.016 s lowers the duck
  // by 0.45 * 0.016 / 0.08 = 0.09, but raises it by only 0.012. The clamps land exactly on kDuck
  // or 1, so the comparison below can skip the volume call once the fade is finished.
  const float duck = effects ? std::max(kDuck, _duck - (1 - kDuck) * delta / kDuckSeconds)
                             : std::min(1.0f, _duck + (1 - kDuck) * delta / kUnduckSeconds);
  if (duck == _duck) return;
  _duck = duck;
  music->SetVolume(_musicVolume * _duck);
}

void SoundView::SetVoiceVolume(float value) {
  if (SourceAllot* voice = _voice.Get()) voice->volume = value;
}

void SoundView::PlayVoice(std::string UUID) {
  if (SourceAllot* voice = _voice.Get()) voice->Play(UUID);
}

// An unknown ID still stops the current track and cancels its routine; it just starts nothing new.
void SoundView::PlayMusic(std::string ID) {
  _nowMusic = cfgs::SoundCfgs::Get(ID);
  if (!_nowMusic) engine::Log::Error("music '{}' is not in the sound table", ID);
  if (engine::AudioSource* music = _music.Get()) music->Stop();
  _musicRequest += 1;
  if (_nowMusic && _music) StartRoutine(LoadMusic(std::move(ID), _musicRequest));
}

void SoundView::StopMusic() {
  _nowMusic = nullptr;
  _musicRequest += 1;
  if (engine::AudioSource* music = _music.Get()) music->Stop();
}

engine::Routine SoundView::LoadMusic(std::string ID, int request) {
  // The routine keeps its own hold on the row, because _nowMusic may be replaced or cleared while
  // it waits.
  std::shared_ptr<const cfgs::SoundCfgs> row = _nowMusic;
  auto load = runtime().Get<engine::AssetStore>().LoadAsync(row->Path(), engine::AssetKind::kAudioClip);
  while (!load->done()) co_await engine::NextFrame{};
  // If track A is request 1 and B is asked for during the load, the counter is 2 and A ends here
  // without touching the source B will use.
  if (request != _musicRequest) co_return;
  engine::AudioSource* music = _music.Get();
  if (music == nullptr) co_return;
  std::shared_ptr<engine::AudioClip> clip = load->Get<engine::AudioClip>();
  music->SetClip(clip);
  if (!clip) {
    // Nothing to play or loop over; the store has said why.
    engine::Log::Error("music '{}': '{}' is not an audio clip", ID, row->Path());
    _nowMusic = nullptr;
    co_return;
  }
  music->Play();
  co_await engine::WaitSeconds{clip->length() - music->time()};
  for (;;) {
    // The wait may have outlasted this request or the source, so both are checked again before
    // each restart.
    if (request != _musicRequest || !_music) co_return;
    music = _music.Get();
    if (row->Loop() == 0) {
      music->Stop();
      music->SetClip(nullptr);
      _nowMusic = nullptr;
      co_return;
    }
    // Loop() is the second to restart from: a 60 s clip with Loop 8 plays through once, then
    // repeats from 8 to 60, waiting 52 s each round.
    const auto from = static_cast<float>(row->Loop());
    // The clip may not have run out in the mixer yet this frame; a restart must begin at `from`.
    music->Stop();
    music->SetTime(from);
    music->Play();
    co_await engine::WaitSeconds{clip->length() - from};
  }
}

}  // namespace modules::sound
