#include "engine/platform/sdl_audio_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/required_device.h"

namespace {

TEST(SdlAudioBackend, OverlappingVoicesGetTheirOwnChannelsAndReuseFreedOnes) {
  // SDL's dummy driver consumes audio like a real device without needing one.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto backend = engine::SdlAudioBackend::Open(error);
  GLINT_REQUIRE_DEVICE(backend != nullptr, "no SDL audio: " << error);

  auto clip = std::make_shared<engine::AudioClip>();
  clip->path = "sound/tone";
  clip->sample_rate = 22050;
  clip->samples.assign(22050 * 2, 1000);  // 2 s, converted to the device format once

  for (engine::VoiceId voice = 1; voice <= 3; ++voice) backend->Start(voice, clip, 0.0f, false, 1.0f);
  EXPECT_EQ(backend->channelCount(), 3);
  EXPECT_EQ(backend->playingChannels(), 3);
  EXPECT_NE(clip->backend, nullptr);

  backend->Stop(2);
  EXPECT_EQ(backend->playingChannels(), 2);
  backend->Start(4, clip, 1.5f, true, 0.5f);  // mid-clip, looping
  EXPECT_EQ(backend->channelCount(), 3) << "the freed channel is reused";
  backend->SetPaused(4, true);
  backend->Update();
  EXPECT_EQ(backend->playingChannels(), 3) << "a paused channel still holds its voice";
  backend->Start(1, clip, 5.0f, false, 1.0f);  // past the end: nothing to play
  EXPECT_EQ(backend->playingChannels(), 2);
}

}  // namespace
