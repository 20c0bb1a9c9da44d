/*
 * Checks the settings window from the player's side: taps open it from the home screen, flip its
 * switches and rename the player, and the tests then read the outcome from the saved data, the
 * labels on screen, the sound sources and the haptics. The fixture's helpers lead from one window
 * to the next and let time pass in between, because a window has to be open before its fields are
 * read. A restart over the same saved data shows what was kept. Window pointers belong to one run,
 * so a test that still needs the settings after `home.Restart()` opens them again.
 */
#include "modules/mainui/set_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compui/qo_tabs.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/haptics.h"
#include "engine/platform/key_value_store.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "modules/mainui/home_scene.h"
#include "modules/mainui/info_window.h"
#include "modules/mainui/rank_item.h"
#include "modules/mainui/rank_window.h"
#include "modules/mainui/set_name_window.h"
#include "modules/sound/sound.h"
#include "modules/sound/sound_view.h"
#include "modules/sound/source_allot.h"

namespace {

using gamedata::DB;
using modules::mainui::InfoWindow;
using modules::mainui::RankWindow;
using modules::mainui::SetNameWindow;
using modules::mainui::SetWindow;
using mvc::Notf;

class SetWindowTest : public ::testing::Test {
 protected:
  SetWindow* OpenSets() {
    home.Tap("tops/menuR/btnSets");
    home.Settle();
    return home.Top<SetWindow>();
  }
  // The cast's result is used unchecked, so the module registered as "Sound" has to be a
  // `modules::sound::Sound`.
  modules::sound::SoundView* Sound() {
    return dynamic_cast<modules::sound::Sound*>(home.scene->game->GetModule("Sound").Get())->view();
  }
  // Volume of the effect a click plays now.
  float ClickVolume() {
    home.scene->Send(Notf::PLAY_VOICE, "click");
    // The -1 stays when no effect is playing, which keeps a click that never sounded apart from a
    // muted one, played at volume 0.
    float volume = -1;
    for (auto* source : Sound()->gameObject().GetComponents<engine::AudioSource>()) {
      // The music may be playing too and must not be taken for the click. If several effects play,
      // the last one found wins, so earlier ones need to have ended.
      if (source != Sound()->_music.Get() && source->isPlaying()) volume = source->volume();
    }
    // Gives the click time to end; otherwise the next call could measure this one again.
    home.scene->driver.AdvanceSeconds(0.5f);
    return volume;
  }
  // Types `name` into the name window over the saved one and confirms it.
  void Rename(SetWindow* sets, const std::string& name) {
    home.Tap(&sets->_btnName->gameObject());
    home.Settle();
    SetNameWindow* window = home.Top<SetNameWindow>();
    // A failed assertion leaves this helper only; the calling test goes on.
    ASSERT_NE(window, nullptr);
    engine::InputField* field = window->_txtName.Get();
    EXPECT_EQ(field->text(), DB::rank->rankName()) << "the field starts with the saved name";
    home.Tap(&field->gameObject());
    // The field opens with the saved name in it, so that is deleted first. Twenty presses are more
    // than the 12 characters the field accepts.
    for (std::size_t i = 0; i < 20; ++i) home.scene->driver.TextKey(engine::TextInput::Kind::kBackspace);
    // An empty `name` skips the typing, and the emptied field is confirmed as it is.
    if (!name.empty()) home.scene->driver.TypeText(name);
    home.scene->driver.Advance(1);
    home.Tap(&window->_btnSure->gameObject());
    home.Settle();
  }

  glint_test::HomeScene home;
};

TEST_F(SetWindowTest, OpeningWritesTheSavedSwitchesOnceAndShowsThem) {
  // Vibration goes off while sound stays on, so a tab showing the other switch's value would fail
  // below.
  DB::sets->SetVibra(0);
  std::vector<std::string> sent;
  for (const char* name : {Notf::SET_MUSIC_VOLUME, Notf::SET_VOICE_VOLUME}) {
    std::string label = name;
    home.scene->game->RegNotf(name,
                              [&sent, label](int v) { sent.push_back(label + "=" + std::to_string(v)); });
  }
  SetWindow* sets = OpenSets();
  ASSERT_NE(sets, nullptr);
  // Comparing the whole list catches a repeated notification as well as a missing one.
  EXPECT_EQ(sent, (std::vector<std::string>{"SET_MUSIC_VOLUME=1", "SET_VOICE_VOLUME=1"}));
  EXPECT_TRUE(sets->_tabSoun->selected());
  EXPECT_FALSE(sets->_tabVibr->selected());
  EXPECT_EQ(sets->_txtName->text(), "小菜");
}

TEST_F(SetWindowTest, SwitchesTakeEffectAtOnceAndSurviveARestart) {
  SetWindow* sets = OpenSets();
  EXPECT_EQ(ClickVolume(), 1.0f);
  home.Tap(&sets->_tabSoun->gameObject());
  home.Tap(&sets->_tabVibr->gameObject());
  EXPECT_FALSE(DB::sets->sound());
  // Zero, not -1: the effect is still played, at no volume.
  EXPECT_EQ(ClickVolume(), 0.0f) << "muted at once";
  EXPECT_EQ(Sound()->_music->volume(), 0.0f);
  EXPECT_FALSE(engine::Haptics::Current().active());

  home.Restart();
  EXPECT_FALSE(DB::sets->sound());
  EXPECT_FALSE(DB::sets->vibra());
  EXPECT_FALSE(engine::Haptics::Current().active());
  EXPECT_EQ(ClickVolume(), 0.0f) << "a new run starts muted";
  // The earlier `sets` went away with the old run.
  sets = OpenSets();
  EXPECT_FALSE(sets->_tabSoun->selected());
  EXPECT_FALSE(sets->_tabVibr->selected());
  // Starting muted must not be final: the switch has to bring the sound back within the same run.
  home.Tap(&sets->_tabSoun->gameObject());
  EXPECT_EQ(ClickVolume(), 1.0f) << "unmuted at once";
}

TEST_F(SetWindowTest, RelaxedPlayAndReducedMotionAreOffUntilSwitchedAndThenKept) {
  SetWindow* sets = OpenSets();
  ASSERT_NE(sets, nullptr);
  EXPECT_FALSE(sets->_tabRelx->selected());
  EXPECT_FALSE(sets->_tabCalm->selected());
  home.Tap(&sets->_tabRelx->gameObject());
  home.Tap(&sets->_tabCalm->gameObject());
  EXPECT_TRUE(DB::sets->relax());
  EXPECT_TRUE(DB::calm());

  home.Restart();
  EXPECT_TRUE(DB::sets->relax());
  EXPECT_TRUE(DB::sets->calm());
  sets = OpenSets();
  EXPECT_TRUE(sets->_tabRelx->selected());
  EXPECT_TRUE(sets->_tabCalm->selected());
  home.Tap(&sets->_tabRelx->gameObject());
  EXPECT_FALSE(DB::sets->relax());
}

TEST_F(SetWindowTest, NamesAreStoredAndShownExactlyAsTyped) {
  // Chinese, an emoji, both quotes; text that would mean something to SQL or a file path.
  for (const std::string name : {"小明😀\"q'", "x');DROP--", "../../etc", ""}) {
    // Each pass starts from the save the previous one left, so a name also has to replace the one
    // before it.
    SetWindow* sets = OpenSets();
    Rename(sets, name);
    EXPECT_EQ(DB::rank->rankName(), name);
    EXPECT_EQ(sets->_txtName->text(), name) << "the settings redraw the new name";
    sets->HideType(0);
    home.Settle();

    // A second value is saved beside the name. The total grows 7, 14, 21, 28 over the four names,
    // so it stays a multiple of 7 as long as the name does not disturb it.
    DB::star->StarChange(7);
    home.Restart();
    EXPECT_EQ(DB::rank->rankName(), name) << "saved as typed";
    EXPECT_EQ(DB::star->Star() % 7, 0) << "the rest of the save is untouched";
    home.Tap("tops/menuR/btnRank");
    home.Settle();
    RankWindow* rank = home.Top<RankWindow>();
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->_itemMine->_txtName->text(), name);
    rank->HideType(0);
    home.Settle();
  }
}

TEST_F(SetWindowTest, TheNameFieldTakesUpToItsLimitAndLongNamesStayInsideTheirLabels) {
  SetWindow* sets = OpenSets();
  const std::string wide = "鸽梦棋金鸽梦棋金鸽梦棋金鸽梦";  // 14 wide characters
  Rename(sets, wide);
  // Of the 14 characters typed, three groups of four are kept and the last two are dropped.
  EXPECT_EQ(DB::rank->rankName(), "鸽梦棋金鸽梦棋金鸽梦棋金") << "the template's limit of 12";
  home.Tap(&sets->_btnDans->gameObject());
  home.Settle();
  InfoWindow* info = home.Top<InfoWindow>();
  ASSERT_NE(info, nullptr);
  for (engine::Text* label : {sets->_txtName.Get(), info->_txtName.Get()}) {
    const engine::TextLayout layout = label->Layout();
    const engine::Rect rect = label->rectTransform()->rect();
    // Half a unit is allowed for rounding in the layout.
    EXPECT_LE(layout.extent.x, rect.width + 0.5f) << label->gameObject().name();
    EXPECT_LE(layout.extent.y, rect.height + 0.5f) << label->gameObject().name();
    // The label may wrap, so its lines are joined before the comparison; a cut-off character would
    // be missing here.
    std::string shown;
    for (const auto& line : layout.lines) shown += line.text;
    EXPECT_EQ(shown, DB::rank->rankName()) << "shrunk to fit, nothing lost";
  }
}

TEST_F(SetWindowTest, PlayerInformationShowsTheSavedValues) {
  DB::comm->UpLevs();
  DB::star->StarChange(321);
  DB::tool->Change(3, 4);
  SetWindow* sets = OpenSets();
  home.Tap(&sets->_btnDans->gameObject());
  home.Settle();
  InfoWindow* info = home.Top<InfoWindow>();
  ASSERT_NE(info, nullptr);
  // One `UpLevs()` takes a new save from level 1 to 2.
  EXPECT_EQ(info->_txtLevs->text(), "当前关卡:2");
  EXPECT_EQ(info->_txtStar->text(), "321");
  // The tool labels are compared with the saved counts instead of fixed numbers, so the test does
  // not depend on how many tools a new save holds.
  EXPECT_EQ(info->_txtTool3->text(), std::to_string(DB::tool->Get(3)));
  EXPECT_EQ(info->_txtTool1->text(), std::to_string(DB::tool->Get(1)));
}

}  // namespace

namespace {

// The language button switches the edition at once: the settings window, the home screen under
// it and the labels code writes change without a restart, and the choice is saved for the next.
TEST_F(SetWindowTest, TheLanguageButtonSwitchesEveryOpenScreenAtOnceAndIsKept) {
  SetWindow* sets = OpenSets();
  ASSERT_NE(sets, nullptr);
  ASSERT_NE(sets->_btnLang.Get(), nullptr);
  Rename(sets, "小明 Sam");
  // A wrong path gives a text naming it instead of a null access, so the failed comparison tells
  // which label was not found.
  auto text = [](engine::GameObject* root, const char* path) {
    engine::GameObject* found = root != nullptr ? root->Find(path) : nullptr;
    auto* label = found != nullptr ? found->GetComponent<engine::Text>() : nullptr;
    return label != nullptr ? label->text() : "(missing " + std::string(path) + ")";
  };
  // Valid until the restart below; after it the test asks for `home.view()` again.
  engine::GameObject* view = &home.view().gameObject();
  struct Shown {
    std::string title, button, menu, level, lang;
  };
  // Reads the labels anew at each call, in the order of the fields of `Shown`, so one snapshot can
  // be taken before the switch and one after it.
  auto shown = [&] {
    return Shown{text(&sets->gameObject(), "txtComp"), text(&sets->gameObject(), "rowLang/btnLang/txtComp"),
                 text(view, "tops/menuL/btnSign/txtComp"), home.view()._txtLevs->text(),
                 qoro::lang::QoLang::Lang()};
  };
  const Shown cn = shown();
  EXPECT_EQ(cn.title, "设置");
  EXPECT_EQ(cn.button, "中文");
  EXPECT_EQ(cn.menu, "签到");
  EXPECT_EQ(cn.level, "关卡1");

  home.Tap(&sets->_btnLang->gameObject());
  home.scene->driver.Advance(1);
  const Shown en = shown();
  EXPECT_EQ(en.lang, "en");
  EXPECT_EQ(en.title, "Settings");
  EXPECT_EQ(en.button, "English");
  EXPECT_EQ(en.menu, "Daily");
  EXPECT_EQ(en.level, "Level 1");
  // Read from the store itself, which shows that the choice was written at the tap and not first
  // at the restart.
  EXPECT_EQ(home.scene->driver.runtime().Get<engine::KeyValueStore>().GetString(DB::sets->_saveKeys_SetLang),
            "en");

  EXPECT_EQ(sets->_txtName->text(), "小明 Sam") << "the player's name stays as typed";

  home.Restart();
  EXPECT_EQ(qoro::lang::QoLang::Lang(), "en") << "the next start keeps the choice";
  EXPECT_EQ(text(&home.view().gameObject(), "tops/menuL/btnSign/txtComp"), "Daily");
  sets = OpenSets();
  ASSERT_NE(sets, nullptr);
  // The same button leads back: the first tap went from Chinese to English, this one returns to
  // Chinese.
  home.Tap(&sets->_btnLang->gameObject());
  home.scene->driver.Advance(1);
  EXPECT_EQ(text(&home.view().gameObject(), "tops/menuL/btnSign/txtComp"), "签到");
  EXPECT_EQ(text(&sets->gameObject(), "rowLang/btnLang/txtComp"), "中文");
}

}  // namespace
