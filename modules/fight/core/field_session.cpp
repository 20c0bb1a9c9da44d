/*
 * Adds up frame time once the trial has a result and, after kPause seconds, calls Play on the same
 * trial, which sets the result back to playing.
 */
#include "modules/fight/core/field_session.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "modules/fight/core/field_trial.h"

namespace modules::fight {

FieldSession::FieldSession(FieldTrial* trial) : trial_(trial) {}

void FieldSession::Update() {
  FieldTrial* trial = trial_.Get();
  // A rescue during the pause also returns the result to playing, which resets the count.
  if (trial == nullptr || trial->result() == FieldTrial::Result::kPlaying) {
    ended_for_ = 0;
    return;
  }
  ended_for_ += engine::Time::deltaTime();
  if (ended_for_ < kPause) return;
  ended_for_ = 0;
  bool cleared = trial->result() == FieldTrial::Result::kCleared;
  int next = cleared ? trial->level() + 1 : trial->level();
  engine::Log::Info("level {} {}; playing level {}", trial->level(), cleared ? "cleared" : "overflowed", next);
  trial->Play(next);
}

}  // namespace modules::fight
