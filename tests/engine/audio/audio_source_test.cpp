/*
 * Plays sound through a headless driver and follows position, voices and end of clip by frame
 * time, without an audio device. A source holds the clip and its settings, and the runtime's mixer
 * holds one voice for each playing source. Advancing the driver moves the voices on. The last test
 * takes the longer path: a WAV file on disk, an asset store, a template and then a source that
 * starts by itself.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/template_builder.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"

namespace {

// Frames of 1/16 s and clips of 1,600 samples a second keep every sum exact.
constexpr float kFrame = 1.0f / 16.0f;

// Length is sample count over rate, so 1 s gives 1600 samples. The cast drops a fraction of a
// sample, but three frames, 0.1875 s, come to exactly 300.
std::shared_ptr<engine::AudioClip> Clip(float seconds) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->path = "sound/test";
  clip->sample_rate = 1600;
  clip->samples.assign(static_cast<std::size_t>(seconds * 1600), 0);
  return clip;
}

class AudioSourceTest : public ::testing::Test {
 protected:
  // The component is added to an active object and so is enabled before it has a clip. The tests
  // start playback themselves with Play.
  engine::AudioSource* Source(std::shared_ptr<engine::AudioClip> clip, bool loop = false) {
    auto* object = driver.scene().CreateObject("speaker");
    auto* source = object->AddComponent<engine::AudioSource>();
    source->SetLoop(loop);
    source->SetClip(std::move(clip));
    return source;
  }
  engine::AudioMixer& mixer() { return driver.runtime().Get<engine::AudioMixer>(); }

  void Seconds(float seconds) { driver.AdvanceSeconds(seconds, kFrame); }

  engine::HeadlessDriver driver;
};

TEST_F(AudioSourceTest, SilentBackendAdvancesByFrameTimeAndEndsAtLength) {
  auto* source = Source(Clip(1.0f));
  EXPECT_EQ(mixer().backend().name(), "silent");
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  // This is 0.4375 s, or 7 frames after the first 8. The clip is still playing at frame 15 of 16,
  // and the single frame that follows ends it.
  Seconds(1.0f - 0.5f - kFrame);
  EXPECT_TRUE(source->isPlaying());
  Seconds(kFrame);
  EXPECT_FALSE(source->isPlaying()) << "a clip ends at its length";
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  EXPECT_EQ(mixer().voiceCount(), 0);
}

TEST_F(AudioSourceTest, LoopingWrapsAndPauseHoldsThePosition) {
  auto* source = Source(Clip(1.0f), /*loop=*/true);
  source->Play();
  Seconds(1.25f);
  EXPECT_TRUE(source->isPlaying());
  // 1.25 s into a looping clip of 1 s leaves 0.25 s after the wrap.
  EXPECT_FLOAT_EQ(source->time(), 0.25f);
  source->Pause();
  Seconds(2.0f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  EXPECT_FLOAT_EQ(source->time(), 0.25f);
  source->UnPause();
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  // Changed during playback: from 0.5 s, another 0.5 s reaches the end, which now stops the voice
  // instead of wrapping.
  source->SetLoop(false);
  Seconds(0.5f);
  EXPECT_FALSE(source->isPlaying()) << "switching loop off lets the clip end";
}

TEST_F(AudioSourceTest, OverlappingEffectsEachTakeAVoice) {
  auto click = Clip(3 * kFrame);
  std::vector<engine::AudioSource*> sources;
  for (int i = 0; i < 3; ++i) {
    // Spaces the starts one frame apart. After the loop the sources have played 2, 1 and 0 frames
    // of a three-frame clip, and the next frame makes that 3, 2 and 1, so only the first ends.
    if (i > 0) driver.Advance(1, kFrame);
    sources.push_back(Source(click));
    sources.back()->Play();
  }
  EXPECT_EQ(mixer().voiceCount(), 3);
  driver.Advance(1, kFrame);  // the first is done, the later ones go on
  EXPECT_FALSE(sources[0]->isPlaying());
  EXPECT_TRUE(sources[1]->isPlaying());
  EXPECT_TRUE(sources[2]->isPlaying());
  EXPECT_FLOAT_EQ(sources[1]->time(), 2 * kFrame);
  EXPECT_FLOAT_EQ(sources[2]->time(), kFrame);
  driver.Advance(2, kFrame);
  EXPECT_EQ(mixer().voiceCount(), 0);
}

TEST_F(AudioSourceTest, PositionSetWhileStoppedIsWhereTheNextPlayStarts) {
  // Music that goes on from 12 s after each end of a 60 s clip.
  auto* music = Source(Clip(60.0f));
  music->Play();
  Seconds(60.0f);
  EXPECT_FALSE(music->isPlaying());
  // Set while nothing plays, the position is kept for the next Play: 12 s plus 1 s of playing
  // reads 13.
  music->SetTime(12.0f);
  EXPECT_FLOAT_EQ(music->time(), 12.0f);
  music->Play();
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(music->time(), 13.0f);
  music->SetTime(59.5f);  // seeking a playing clip
  Seconds(0.5f);
  EXPECT_FALSE(music->isPlaying());
  // The stored start is used up by one Play. This one begins at 0, not at 12 or 59.5.
  music->Play();
  EXPECT_FLOAT_EQ(music->time(), 0.0f) << "a later Play starts from the top again";
}

TEST_F(AudioSourceTest, VolumeAndStopFollowTheSource) {
  auto* source = Source(Clip(1.0f));
  source->Play();
  Seconds(0.2f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  EXPECT_EQ(mixer().voiceCount(), 0);

  source->SetVolume(3.0f);
  // Volume is capped at 1, so 3 reads back as 1.
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
  source->Play();
  source->Play();  // restarts on a fresh voice instead of stacking
  EXPECT_EQ(mixer().voiceCount(), 1);
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnAwakeStartsOnEnable) {
  auto* object = driver.scene().CreateObject("music");
  // Deactivated before the source is added, so that clip and loop are set by the time it is first
  // enabled. Enabling is what starts playback.
  object->SetActive(false);
  auto* source = object->AddComponent<engine::AudioSource>();
  source->SetClip(Clip(2.0f));
  source->SetLoop(true);
  object->SetActive(true);
  EXPECT_TRUE(source->isPlaying()) << "play on awake";
  object->SetActive(false);
  EXPECT_EQ(mixer().voiceCount(), 0);

  source->SetPlayOnAwake(false);
  object->SetActive(true);
  EXPECT_FALSE(source->isPlaying());
  engine::Destroy(object);
  // The object stays readable until the end of the frame, so this call still reaches a live
  // source. It has to come before the Advance, after which the pointer is no longer valid.
  source->Play();
  driver.Advance(1);
  EXPECT_EQ(mixer().voiceCount(), 0) << "a destroyed source leaves no voice behind";
}

// A 16-bit mono WAV of `frames` silent samples at `rate`.
void WriteWav(const std::filesystem::path& file, int rate, int frames) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The size field counts what follows it: 4 bytes of "WAVE", 24 of format chunk and 8 of data
  // header make 36, plus 2 bytes a sample. For 400 frames that is 836.
  u32(36 + frames * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  // Bytes per second: one channel of 2-byte samples, so 1600 frames a second give 3200.
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(frames * 2);
  for (int i = 0; i < frames; ++i) u16(0);
}

TEST(AudioSourceTemplate, ATemplateSourcePlaysItsClipOnAwake) {
  // The process id in the name keeps test processes that run side by side out of each other's
  // files.
  auto root = std::filesystem::temp_directory_path() / ("glint_audio_" + std::to_string(::getpid()));
  WriteWav(root / "sound/click.wav", 1600, 400);  // a quarter of a second
  engine::RuntimeOptions options;
  options.assets_dir = root.string();
  engine::HeadlessDriver driver(options);
  engine::LogCapture log;
  auto parsed = engine::ParseTemplateText(R"({"name": "SoundView", "components": [
      {"type": "AudioSource", "fields": {"clip": "sound/click", "volume": 0.5, "loop": false, "playOnAwake": true}}]})",
                                          "module/sound/SoundView");
  ASSERT_NE(parsed, nullptr);
  engine::GameObject* view =
      engine::InstantiateTemplate(*parsed, driver.scene(), nullptr, engine::ComponentRegistry::Global(),
                                  &driver.runtime().Get<engine::AssetStore>());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::kError), 0) << (log.lines().empty() ? "" : log.lines()[0].text);
  auto* source = view->GetComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  ASSERT_NE(source->clip(), nullptr);
  EXPECT_FLOAT_EQ(source->clip()->length(), 0.25f);
  EXPECT_FLOAT_EQ(source->volume(), 0.5f);
  EXPECT_TRUE(source->isPlaying());
  driver.AdvanceSeconds(0.25f, kFrame);
  EXPECT_FALSE(source->isPlaying());
  std::filesystem::remove_all(root);
}

}  // namespace
