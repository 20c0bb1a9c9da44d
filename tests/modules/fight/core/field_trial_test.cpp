#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"
#include "modules/fight/core/field_fixture.h"
#include "modules/fight/core/field_session.h"
#include "modules/fight/core/field_trial.h"

namespace {

using glint_test::FieldTest;

// The field alone brings up the sound module, so a tap is heard and not only sent.
TEST_F(FieldTest, ATapInTheFieldPlaysItsSound) {
  UseTables({{3, 6}});
  Open(1);
  auto& mixer = driver.runtime().Get<engine::AudioMixer>();
  Frames(1);
  EXPECT_EQ(mixer.voiceCount(), 0);
  TapOn(Of(3));
  Frames(1);
  EXPECT_GE(mixer.voiceCount(), 1);
}

}  // namespace

namespace {

// At the window a cleared level leads on to the next after a pause; an overflow replays it.
TEST_F(FieldTest, TheSessionMovesOnAfterAClearAndReplaysAfterAnOverflow) {
  UseTables({{3, 6}, {1, 2, 3, 4, 5, 6, 7}});
  auto& trial = Open(1);
  trial.gameObject().AddComponent<modules::fight::FieldSession>(&trial);
  for (int kind : {3, 6}) {
    for (int nth = 0; nth < 3; ++nth) {
      TapOn(Of(kind, nth));
      Frames(2);
    }
  }
  Frames(12);
  ASSERT_EQ(trial.result(), modules::fight::FieldTrial::Result::kCleared);
  driver.AdvanceSeconds(modules::fight::FieldSession::kPause * 0.5f, 0.05f);
  EXPECT_EQ(trial.level(), 1) << "the end of a level stays on screen for a moment";
  driver.AdvanceSeconds(modules::fight::FieldSession::kPause, 0.05f);
  ASSERT_EQ(trial.level(), 2);

  driver.AdvanceSeconds(5.0f, 0.05f);  // the pile settles
  for (int kind = 1; kind <= 7; ++kind) {
    TapOn(Of(kind));
    Frames(1);
  }
  Frames(10);
  ASSERT_EQ(trial.result(), modules::fight::FieldTrial::Result::kOverflow);
  driver.AdvanceSeconds(modules::fight::FieldSession::kPause + 0.1f, 0.05f);
  EXPECT_EQ(trial.level(), 2);
  EXPECT_EQ(trial.result(), modules::fight::FieldTrial::Result::kPlaying);
  EXPECT_EQ(factory().elements().size(), 21u) << "level 2 built afresh";
}

}  // namespace
