// Checks on the WAV files the build wrote into the asset root.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/temp_folder.h"
#include "tools/sound/sound_catalog.h"
#include "tools/sound/synth.h"
#include "tools/sound/wav_file.h"

namespace {

namespace fs = std::filesystem;

std::string SoundFileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ShippedSounds, FilesAreShortMono16BitAndMatchTheDescription) {
  const auto catalog = tools::sound::LoadSounds(GLINT_SOUND_DESCRIPTION);
  // An empty catalog would let the loop below pass without checking anything.
  ASSERT_FALSE(catalog.sounds.empty());
  glint_test::TempFolder again;
  for (const auto& sound : catalog.sounds) {
    const fs::path built = fs::path(GLINT_GENERATED_ROOT) / "sound" / (sound.name + ".wav");
    const auto wav = tools::sound::ReadWav(built.string());
    // ReadWav reports 0 channels for a file it cannot use, so the remaining checks only make sense
    // once this holds.
    ASSERT_EQ(wav.channels, 1) << built;
    EXPECT_EQ(wav.sampleRate, 44100) << built;
    EXPECT_EQ(wav.bitsPerSample, 16) << built;
    // With one channel, the number of samples equals the number of frames.
    EXPECT_EQ(static_cast<int>(wav.samples.size()), tools::sound::FrameCount(sound)) << built;
    // The same description synthesised again writes the same bytes.
    const fs::path fresh = again.path() / (sound.name + ".wav");
    // Goes through WriteWav as well, so the comparison covers the header along with the samples.
    ASSERT_TRUE(
        tools::sound::WriteWav(fresh.string(), tools::sound::Synthesize(sound), tools::sound::kSampleRate));
    EXPECT_TRUE(SoundFileBytes(fresh) == SoundFileBytes(built)) << built << " differs";
  }
}

TEST(WavFile, RejectsWhatIsNotPcm) {
  glint_test::TempFolder folder;
  const fs::path junk = folder.path() / "junk.wav";
  // The temporary stream is closed at the end of this statement, so the bytes are on file before
  // ReadWav opens it. The text has the RIFF and WAVE tags but no valid chunks after them.
  std::ofstream(junk) << "RIFF1234WAVEjunk";
  EXPECT_EQ(tools::sound::ReadWav(junk.string()).channels, 0);
  EXPECT_EQ(tools::sound::ReadWav((folder.path() / "missing.wav").string()).channels, 0);
}

}  // namespace
