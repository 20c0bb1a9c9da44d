#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"
#include "modules/fight/core/field_fixture.h"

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
