/*
 * Plays overlapping sound effects on reusable audio sources. Play looks up the table row and
 * starts a routine, which takes a source, waits out the clip and gives the source back.
 */
#include "modules/sound/source_allot.h"

#include "config/cfgs/sound_cfgs.h"
#include "engine/assets/asset_store.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace modules::sound {

void SourceAllot::Play(const std::string& UUID) {
  std::shared_ptr<const cfgs::SoundCfgs> row = cfgs::SoundCfgs::Get(UUID);
  if (!row) {
    // The "#" keeps unknown UUIDs apart from the clip paths that LoadMusic puts in the same set.
    if (_failed.insert("#" + UUID).second) engine::Log::Error("sound '{}' is not in the sound table", UUID);
    return;
  }
  StartRoutine(LoadMusic(row->Path()));
}

engine::AudioSource* SourceAllot::GetSource() {
  engine::AudioSource* source = nullptr;
  // Pooled sources may have been destroyed meanwhile; their empty references are dropped until a
  // live one turns up or the pool is empty.
  while (source == nullptr && !_lisPool.empty()) {
    source = _lisPool.back().Get();
    _lisPool.pop_back();
  }
  if (source != nullptr) {
    source->SetEnabled(true);
  } else {
    source = gameObject().AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
  }
  source->SetVolume(volume);
  return source;
}

void SourceAllot::GiveBack(engine::AudioSource* source) {
  source->Stop();
  source->SetClip(nullptr);
  source->SetEnabled(false);
  _lisPool.emplace_back(source);
}

engine::Routine SourceAllot::LoadMusic(std::string path) {
  engine::Ref<engine::AudioSource> source = GetSource();
  std::string error;
  std::shared_ptr<engine::AudioClip> clip = runtime().Get<engine::AssetStore>().LoadClip(path, &error);
  if (!clip) {
    if (_failed.insert(path).second)
      engine::Log::Error("sound effect '{}' cannot be played: {}", path, error);
    // The source was taken before loading, so a failed load must return it too.
    GiveBack(source.Get());
    co_return;
  }
  source->SetClip(clip);
  source->Play();
  co_await engine::WaitSeconds{clip->length()};
  // The source may be gone after the wait, in which case nothing returns to the pool.
  if (engine::AudioSource* done = source.Get()) GiveBack(done);
}

}  // namespace modules::sound
