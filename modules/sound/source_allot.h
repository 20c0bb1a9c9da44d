#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
}

namespace modules::sound {

// The pool of audio sources that sound effects play on. Each effect takes a source of its
// own, so effects overlap; a source goes back to the pool when its clip ends. The pool grows
// to the most effects ever heard at once and never shrinks; idle sources are reused last
// returned first.
class SourceAllot : public engine::Component {
 public:
  // Plays the sound-table row `UUID` on a source of the pool.
  void Play(const std::string& UUID);
  // The last idle source, re-enabled, or a new one on this object; its volume set to `volume`.
  engine::AudioSource* GetSource();

  int idleCount() const { return static_cast<int>(_lisPool.size()); }
  engine::AudioSource* idleAt(int index) const { return _lisPool[static_cast<std::size_t>(index)].Get(); }

  // Given to every source taken from the pool; effects already playing keep theirs.
  float volume = 1;

 private:
  // The effect routine: play the clip at `path` on a pooled source, give the source back at
  // its end. A clip that cannot be loaded is logged once per path.
  engine::Routine LoadMusic(std::string path);
  void GiveBack(engine::AudioSource* source);

  std::vector<engine::Ref<engine::AudioSource>> _lisPool;
  std::set<std::string, std::less<>> _failed;
};

}  // namespace modules::sound
