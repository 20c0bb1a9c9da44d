/*
 * Checks how note names become frequencies and how JSON sound descriptions become a list of sounds
 * and errors. Descriptions are parsed from memory under the file name s.json, which the error
 * texts must repeat. No audio is synthesised here; the tests stop at the parsed voices.
 */
#include "tools/sound/sound_catalog.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

// Each semitone multiplies the frequency by the twelfth root of 2, counted from A4 at 440 Hz. C5
// is 3 semitones up, giving 523.251, and Eb4 is 6 down, giving 311.127.
TEST(SoundCatalog, NotesAreEqualTempered) {
  struct Case {
    const char* note;
    float hz;
  };
  for (const Case& c : {Case{"A4", 440.0f}, Case{"C5", 523.251f}, Case{"C#5", 554.365f},
                        Case{"Eb4", 311.127f}, Case{"C0", 16.3516f}}) {
    const auto hz = tools::sound::NoteFrequency(c.note);
    ASSERT_TRUE(hz.has_value()) << c.note;
    EXPECT_NEAR(*hz, c.hz, 0.01f) << c.note;
  }
  // A note needs a capital letter from A to G and an octave, with any accidental between them.
  for (const char* bad : {"H2", "A", "Ax", "a4", "", "#4"})
    EXPECT_FALSE(tools::sound::NoteFrequency(bad).has_value()) << bad;
}

TEST(SoundCatalog, ExpandsSequencesAndForLists) {
  // Each "seq" entry becomes a voice of its own that takes over the wave of its parent. One plain
  // voice and two sequence notes therefore make three voices per sound, and the G5 entry ends up
  // as voices[2].
  const auto catalog = tools::sound::ParseSounds(json::parse(R"({"sounds": [
      {"name": "ding{n}", "length": 0.5, "for": [{"n": 1, "note": "C5"}, {"n": 2, "note": "D5"}],
       "voices": [{"freq": "$note"}, {"wave": "square", "seq": [["E5", 0.1, 0.2], ["G5", 0.2, 0.2, 0.5]]}]}]})"),
                                                 "s.json");
  ASSERT_TRUE(catalog.errors.empty()) << catalog.errors.front();
  ASSERT_EQ(catalog.sounds.size(), 2u);
  const auto& second = catalog.sounds[1];
  EXPECT_EQ(second.name, "ding2");
  ASSERT_EQ(second.voices.size(), 3u);
  // The second "for" item sets the note to D5, which is 5 semitones above A4.
  EXPECT_NEAR(second.voices[0].freqFrom, 587.33f, 0.01f);
  EXPECT_FLOAT_EQ(second.voices[2].start, 0.2f);
  EXPECT_FLOAT_EQ(second.voices[2].gain, 0.5f);
  EXPECT_EQ(second.voices[2].wave, tools::sound::Voice::Wave::Square);
}

TEST(SoundCatalog, ReportsEachBrokenSoundAndKeepsTheRest) {
  struct Case {
    const char* entry;
    const char* fault;
  };
  // Each entry has a single fault, so exactly one error is expected. An empty voice object is
  // valid, which lets the cases use {} where the voice does not matter. The entry named "good" is
  // sound in itself and fails only because it repeats the name of the first one.
  const Case cases[] = {
      {R"({"name": "x", "length": 0.2, "voices": [{"wave": "organ"}]})", "voices[0]: unknown wave 'organ'"},
      {R"({"name": "x", "length": 0.2, "voices": [{"freq": "Q9"}]})",
       "a frequency is a number of Hz or a note"},
      {R"({"name": "x", "length": 0, "voices": [{}]})", "\"length\" must be between 0 and 10 seconds"},
      {R"({"name": "x", "length": 0.2, "peak": 1.2, "voices": [{}]})", "\"peak\" must lie between 0 and 1"},
      {R"({"name": "x", "length": 0.2, "voices": []})", "at least one voice"},
      {R"({"name": "../x", "length": 0.2, "voices": [{}]})", "plain file name"},
      {R"({"name": "good", "length": 0.2, "voices": [{}]})", "described twice"},
      {R"({"name": "x", "length": 0.2, "voices": [{"gian": 1}]})", "unknown key 'gian'"},
      {R"({"name": "x", "length": 0.2, "voices": [{"filter": {"type": "comb"}}]})",
       "unknown filter type 'comb'"},
  };
  for (const Case& c : cases) {
    // The valid sound is placed first, so the broken one is reported as sounds[1] and the survivor
    // is sounds[0].
    json root = json::object();
    root["sounds"] = json::array(
        {json::parse(R"({"name": "good", "length": 0.1, "voices": [{}]})"), json::parse(c.entry)});
    const auto catalog = tools::sound::ParseSounds(root, "s.json");
    ASSERT_EQ(catalog.errors.size(), 1u) << c.entry;
    EXPECT_NE(catalog.errors[0].find("s.json: sounds[1]"), std::string::npos) << catalog.errors[0];
    EXPECT_NE(catalog.errors[0].find(c.fault), std::string::npos) << catalog.errors[0];
    ASSERT_EQ(catalog.sounds.size(), 1u);
    EXPECT_EQ(catalog.sounds[0].name, "good");
  }
}

}  // namespace
