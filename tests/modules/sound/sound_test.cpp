/*
 * Drives sound playback through notifications on a stepped clock, then checks which audio sources
 * play, how loud they are and how far into the clip they have got. One group of tests shows the
 * game's own Sound module and looks at pooled effects, ducking, the saved switch and error
 * logging. The other replaces that module with a small one serving a view built by the test, whose
 * table points at a minute-long clip, so loop points can be checked by arithmetic. Tests move time
 * through the driver, so the order of sends and advances decides what a check sees.
 */
#include "modules/sound/sound.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "compui/toolkit_scene.h"
#include "config/cfgs/sound_cfgs.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "framework/core/qo_sound_ctrl.h"
#include "framework/notf.h"
#include "gamedata/db.h"
#include "modules/sound/sound_view.h"
#include "modules/sound/source_allot.h"
#include "support/asset_overlay.h"
#include "support/tables.h"
#include "support/temp_folder.h"

namespace {

using modules::sound::Sound;
using modules::sound::SoundView;
using modules::sound::SourceAllot;
using mvc::Notf;

// Effect sources of the sound view (every source but the music's) that are playing.
std::vector<engine::AudioSource*> Playing(SoundView* view) {
  std::vector<engine::AudioSource*> playing;
  for (auto* source : view->gameObject().GetComponents<engine::AudioSource>()) {
    if (source != view->_music.Get() && source->isPlaying()) playing.push_back(source);
  }
  return playing;
}

class SoundTest : public ::testing::Test {
 protected:
  // Gives null when the module found is not a Sound, because the cast then fails.
  SoundView* ShowSound() {
    scene.Send(Notf::SHOW_MODULE, "Sound", true);
    auto* sound = dynamic_cast<Sound*>(scene.game->GetModule("Sound").Get());
    return sound != nullptr ? sound->view() : nullptr;
  }

  glint_test::ToolkitScene scene;
};

TEST_F(SoundTest, EffectsOverlapOnPooledSourcesReusedLastReturnedFirst) {
  SoundView* view = ShowSound();
  ASSERT_NE(view, nullptr);
  for (int i = 0; i < 3; ++i) scene.Send(Notf::PLAY_VOICE, "click");
  std::vector<engine::AudioSource*> first = Playing(view);
  EXPECT_EQ(first.size(), 3u);
  // The advance outlasts the click, so all three sources have gone back to the pool by the next
  // checks.
  scene.driver.AdvanceSeconds(0.3f);
  EXPECT_TRUE(Playing(view).empty());
  SourceAllot* pool = view->voice();
  ASSERT_EQ(pool->idleCount(), 3);
  EXPECT_FALSE(pool->idleAt(2)->enabled()) << "idle sources wait disabled";

  // Taken before the next request, which removes this entry: index 2 is the last of three, and
  // afterwards only two remain.
  engine::AudioSource* returned_last = pool->idleAt(2);
  scene.Send(Notf::PLAY_VOICE, "click");
  EXPECT_EQ(Playing(view), std::vector<engine::AudioSource*>{returned_last});
  EXPECT_EQ(pool->idleCount(), 2);
  EXPECT_EQ(returned_last->clip()->path, "sound/click");
}

TEST_F(SoundTest, VolumesFollowTheSwitchPlayingEffectsKeepTheirs) {
  SoundView* view = ShowSound();
  scene.Send(Notf::PLAY_VOICE, "win");
  engine::AudioSource* loud = Playing(view).at(0);

  scene.Send(Notf::SET_MUSIC_VOLUME, 0);
  scene.Send(Notf::SET_VOICE_VOLUME, 0);
  EXPECT_EQ(view->_music->volume(), 0) << "music falls silent at once";
  EXPECT_EQ(loud->volume(), 1) << "an effect already playing keeps its volume";
  scene.Send(Notf::PLAY_VOICE, "click");
  std::vector<engine::AudioSource*> now = Playing(view);
  ASSERT_EQ(now.size(), 2u);
  // Index 1 relies on the click's source coming after the win's in the object's component order.
  EXPECT_EQ(now[1]->volume(), 0);
}

TEST_F(SoundTest, EffectsDuckTheMusicAndItComesBackAfter) {
  SoundView* view = ShowSound();
  scene.Send(Notf::PLAY_MUSIC, "music_home");
  scene.driver.AdvanceSeconds(0.5f);
  ASSERT_TRUE(view->_music->isPlaying()) << "the home track is a clip of the sound table";
  EXPECT_FLOAT_EQ(view->_music->volume(), 1);
  scene.Send(Notf::PLAY_VOICE, "win");
  // Long enough for the music to sink fully to kDuck, yet still within the fanfare.
  scene.driver.AdvanceSeconds(0.2f);
  EXPECT_FLOAT_EQ(view->_music->volume(), SoundView::kDuck) << "under the fanfare";
  // 2.1 s after the request the fanfare is over, but the music must still be on its way up.
  scene.driver.AdvanceSeconds(1.9f);
  ASSERT_TRUE(Playing(view).empty());
  EXPECT_LT(view->_music->volume(), 1) << "it comes back gently";
  // A whole kUnduckSeconds finishes the rise, however much of it had already passed.
  scene.driver.AdvanceSeconds(SoundView::kUnduckSeconds);
  EXPECT_FLOAT_EQ(view->_music->volume(), 1);

  scene.Send(Notf::SET_MUSIC_VOLUME, 0);
  scene.Send(Notf::PLAY_VOICE, "click");
  scene.driver.AdvanceSeconds(1);
  EXPECT_EQ(view->_music->volume(), 0) << "the sound switch still silences it";
}

TEST_F(SoundTest, TheSavedSwitchSetsTheStartingVolumes) {
  glint_test::TempFolder data;
  engine::RuntimeOptions options;
  options.data_dir = data.path().string();
  glint_test::ToolkitScene saved(options);
  gamedata::DB::sets = std::make_unique<gamedata::DBSets>(saved.driver.runtime());
  // Set before the module is shown, so the zero volumes below come from the saved value and not
  // from a later change.
  gamedata::DB::sets->SetSound(0);
  saved.Send(Notf::SHOW_MODULE, "Sound", true);
  SoundView* view = dynamic_cast<Sound*>(saved.game->GetModule("Sound").Get())->view();
  EXPECT_EQ(view->_music->volume(), 0);
  EXPECT_EQ(view->voice()->volume, 0);

  // No volume notification is sent by hand here: SetSound alone has to reach the view already on
  // show.
  gamedata::DB::sets->SetSound(1);
  EXPECT_EQ(view->_music->volume(), 1);
  EXPECT_EQ(view->voice()->volume, 1);
  // The global was made with this test's own runtime, so it is dropped before `saved` goes out of
  // scope.
  gamedata::DB::sets.reset();
}

TEST_F(SoundTest, BadRowsAndClipsAreLoggedOnce) {
  cfgs::SoundCfgs::Parse(glint_test::MakeTable("cfgs/sound_cfgs", {{"ghost", "0", "0", "nothing_here"}}));
  SoundView* view = ShowSound();
  engine::LogCapture log;
  // The second round repeats both failures, so a count of 1 shows that repeats stay quiet.
  for (int i = 0; i < 2; ++i) {
    scene.Send(Notf::PLAY_VOICE, "ghost");
    scene.Send(Notf::PLAY_VOICE, "unknown");
  }
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "sound/nothing_here"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "'unknown' is not in the sound table"), 1);
  EXPECT_EQ(view->voice()->idleCount(), 1) << "the source went back to the pool both times";
}

// Music on a clip of its own: a minute of silence at 1 kHz.
class MusicTest : public ::testing::Test {
 protected:
  MusicTest() : scene(Options()) {
    WriteSilence(assets.root() / "sound/long.wav", 60);
    // The third column is the loop point in seconds: "theme" goes back to 12, while 0 makes
    // "jingle" play once. "broken" names a clip that does not exist.
    cfgs::SoundCfgs::Parse(glint_test::MakeTable(
        "cfgs/sound_cfgs",
        {{"theme", "1", "12", "long"}, {"jingle", "1", "0", "long"}, {"broken", "1", "5", "none"}}));
    // The "." points _music at the AudioSource on the view's own object.
    view = scene
               .Build(R"({"name": "SoundView", "components": [
                  {"type": "AudioSource", "fields": {"playOnAwake": false}},
                  {"type": "SoundView", "fields": {"_music": "."}}]})")
               ->GetComponent<SoundView>();
    // Only this view answers music requests: the start-up's sound module steps aside.
    scene.game->DegModule("Sound");
    scene.game->RegModule(scene.driver.scene().CreateObject("music")->AddComponent<Holder>(view));
  }

  // Registers the view's handlers, as the sound module does.
  class Holder : public qoro::mvc::QoModule {
   public:
    explicit Holder(SoundView* view) : QoModule("MusicHolder"), view_(view) {}
    qoro::mvc::ListenList Listen() override { return {view_->Listen()}; }

   protected:
    void Init() override {}

   private:
    SoundView* view_;
  };

  engine::RuntimeOptions Options() {
    engine::RuntimeOptions options;
    options.assets_dir = assets.root().string();
    return options;
  }
  static void WriteSilence(const std::filesystem::path& file, int seconds) {
    std::filesystem::create_directories(file.parent_path());
    const std::uint32_t rate = 1000, samples = rate * static_cast<std::uint32_t>(seconds),
                        bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 gives 36, so 60 s of
    // sound (120000 bytes) writes 120036.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    // Format chunk of 16 bytes: PCM, one channel, 1000 samples and 2000 bytes a second, 2 bytes a
    // sample, 16 bits.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out.write("data", 4);
    u32(bytes);
    std::vector<char> zeros(bytes, 0);
    out.write(zeros.data(), bytes);
  }
  // Takes a time on the test's clock, not a step: At(30) then At(61) advances 31 s. Times must
  // therefore not go backwards within a test.
  void At(float seconds) { scene.driver.AdvanceSeconds(seconds - elapsed, 0.1f), elapsed = seconds; }
  // Requests `ID` and sets the clock to 0 when it starts: the loads of the start-up (home's own
  // music among them) may hold the clip back a few frames.
  void Play(const char* ID) {
    scene.Send(Notf::PLAY_MUSIC, ID);
    // Waits at most 100 frames of 0.1 s, so a clip that never starts fails the assertion below
    // instead of hanging.
    for (int frame = 0; frame < 100 && !music().isPlaying(); ++frame) scene.driver.Advance(1, 0.1f);
    ASSERT_TRUE(music().isPlaying()) << ID;
    // The clip may already have run a little within the frame that started it, so the clock takes
    // the clip's own position.
    elapsed = music().time();
  }
  engine::AudioSource& music() { return *view->_music; }

  // The shipped assets and a long clip of its own.
  glint_test::AssetOverlay assets;
  // Must stay declared after `assets`: members are built in that order, and Options() reads the
  // overlay's root while the scene is constructed.
  glint_test::ToolkitScene scene;
  SoundView* view = nullptr;
  float elapsed = 0;
};

TEST_F(MusicTest, LoopingMusicGoesOnFromItsLoopPoint) {
  Play("theme");
  At(30);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_NEAR(music().time(), 30, 0.5);
  // The clip ends at 60 s, so 1 s later it stands at 12 + 1 = 13.
  At(61);
  EXPECT_NEAR(music().time(), 13, 0.5) << "after the end it goes on from 12 s";
  // One pass of the loop lasts 60 - 12 = 48 s, which lands on the same position again.
  At(61 + 48);
  EXPECT_NEAR(music().time(), 13, 0.5) << "and again";
  EXPECT_EQ(view->nowMusic()->UUID(), "theme");
}

TEST_F(MusicTest, MusicWithoutALoopPlaysOnce) {
  Play("jingle");
  At(59);
  EXPECT_TRUE(music().isPlaying());
  At(62);
  EXPECT_FALSE(music().isPlaying());
  EXPECT_EQ(music().clip(), nullptr);
  EXPECT_EQ(view->nowMusic(), nullptr);
}

TEST_F(MusicTest, OnlyTheLatestRequestActs) {
  Play("theme");
  At(5);
  // Sent directly and not through Play, so the clock keeps running from 5 and the jingle should
  // stand at 62 - 5 = 57. A leftover theme routine would have jumped to 12 s at about clock 60.
  scene.Send(Notf::PLAY_MUSIC, "jingle");
  At(62);
  EXPECT_NEAR(music().time(), 57, 0.5) << "the theme's routine did not restart the music at its loop";
  scene.Send(Notf::STOP_MUSIC);
  At(70);
  EXPECT_FALSE(music().isPlaying());
  EXPECT_EQ(view->nowMusic(), nullptr);

  engine::LogCapture log;
  scene.Send(Notf::PLAY_MUSIC, "broken");
  At(72);
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "music 'broken'"), 1);
  EXPECT_FALSE(music().isPlaying());
}

}  // namespace
