/*
 * Checks how a toolkit button sets itself up from its sprite or colour list, switches skin styles,
 * and turns taps into clicks and sounds. Buttons come either from an inline template or from code,
 * and join the main layer of a running game. Real taps at their screen centre then go through the
 * usual hit testing, so raycast targets and canvas groups count. The sound tests must open the
 * sound module first, because its view owns the audio sources they inspect.
 */
#include "compui/qo_btns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compui/toolkit_scene.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/notf.h"
#include "modules/sound/sound.h"
#include "modules/sound/sound_view.h"
#include "modules/sound/source_allot.h"
#include "support/ui_fixture.h"

namespace {

using qoro::compui::QoBtns;
using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;

// A 200 x 100 button in the middle of the main layer, with a label child.
constexpr const char* kButton = R"({
  "name": "btnPlay",
  "rectTransform": {"sizeDelta": [200, 100]},
  "components": [
    {"type": "Image", "fields": {"sprite": "module/common/texture/btn_green", "type": "sliced"}},
    {"type": "Button", "fields": {"transition": "colorTint"}},
    {"type": "QoBtns", "fields": {"_label": "Play",
      "_lisColors": ["#FFFFFF", "#EEEEEE", "#AAAAAA", "#777777", "#FFD0D0", "#FFC0C0", "#FF9090", "#806060"]}}
  ],
  "children": [{"name": "txtComp", "rectTransform": {"sizeDelta": [200, 100]}, "components": [{"type": "Text"}]}]
})";

class BtnsTest : public ::testing::Test {
 protected:
  // A button from the template above whose clicks count into `counter`.
  QoBtns* MakeButton(int* counter = nullptr) {
    engine::GameObject* object = scene.Build(kButton, scene.Layer("mains"));
    auto* button = object->GetComponent<QoBtns>();
    // The handler keeps this pointer, so a counter passed in must outlive the last tap on the
    // button.
    int* into = counter != nullptr ? counter : &clicks;
    button->EvtClick.Add([into](QoBtns*) { ++*into; });
    return button;
  }
  // A button set up with `sprites` as its sprite list.
  QoBtns* WithSprites(SpriteList sprites) {
    auto object = engine::GameObject::Create("skins", true);
    object->AddComponent<engine::Image>();
    object->AddComponent<engine::Button>()->SetTransition(engine::Selectable::Transition::kSpriteSwap);
    auto* button = object->AddComponent<QoBtns>();
    // The list has to be in place before Adopt: joining the scene is when the button sets itself
    // up and fills the list out.
    button->_lisSprite = std::move(sprites);
    // Ownership passes to the scene here; the raw button pointer stays good because the object
    // itself does not move.
    scene.driver.scene().Adopt(std::move(object), scene.Layer("mains"));
    return button;
  }
  // Sources of the sound view now playing a clip.
  int SoundsPlaying() const {
    int playing = 0;
    // Effects: home's music plays on a source of its own.
    for (auto* source : sound->view()->gameObject().GetComponents<engine::AudioSource>()) {
      // A source stays on the object after its clip ends, so counting components alone would be
      // too high.
      if (source != sound->view()->_music.Get() && source->isPlaying()) ++playing;
    }
    return playing;
  }
  void ShowSound() {
    scene.Send(mvc::Notf::SHOW_MODULE, "Sound", true);
    sound = dynamic_cast<modules::sound::Sound*>(scene.game->GetModule("Sound").Get());
    ASSERT_NE(sound, nullptr);
  }

  glint_test::ToolkitScene scene;
  modules::sound::Sound* sound = nullptr;
  int clicks = 0;
};

TEST_F(BtnsTest, SpriteListsGrowToWholeStylesFillingGapsFromTheLeft) {
  auto a = glint_test::UiFixture::MakeSprite(4, 4), b = glint_test::UiFixture::MakeSprite(4, 4),
       c = glint_test::UiFixture::MakeSprite(4, 4), d = glint_test::UiFixture::MakeSprite(4, 4);
  struct Case {
    SpriteList given, expected;
  };
  // A style takes four entries, so 5 sprites grow to 8. The gap at index 2 takes b from its left,
  // and the last three places repeat d. A gap at the very start has nothing to its left and stays
  // null, and an empty list stays empty.
  const Case cases[] = {
      {{a, b, nullptr, c, d}, {a, b, b, c, d, d, d, d}},
      {{nullptr, a}, {nullptr, a, a, a}},
      {{a, b, c, d}, {a, b, c, d}},
      {{}, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WithSprites(c.given)->_lisSprite, c.expected) << c.given.size() << " sprites";
}

TEST_F(BtnsTest, SkinStyleSetsTheStatesOfItsFourEntries) {
  SpriteList sprites;
  for (int i = 0; i < 8; ++i) sprites.push_back(glint_test::UiFixture::MakeSprite(4, 4));
  QoBtns* swapped = WithSprites(sprites);
  // Style n starts at entry 4 x n, in the order normal, highlighted, pressed, disabled; selected
  // shares the highlighted entry. Style 1 therefore uses entries 4 to 7.
  swapped->SetSkinStyle(1);
  const auto& states = swapped->GetComponent<engine::Button>()->spriteState();
  EXPECT_EQ(swapped->GetComponent<engine::Image>()->sprite(), sprites[4]);
  EXPECT_EQ(states.highlighted, sprites[5]);
  EXPECT_EQ(states.pressed, sprites[6]);
  EXPECT_EQ(states.selected, sprites[5]);
  EXPECT_EQ(states.disabled, sprites[7]);

  QoBtns* tinted = MakeButton();
  // A reference to the button's own colours, so the checks after each SetSkinStyle see the new
  // values without asking again.
  const auto& colors = tinted->GetComponent<engine::Button>()->colors();
  EXPECT_EQ(colors.normal, tinted->_lisColors[0]) << "style 0 applied at set-up";
  tinted->SetSkinStyle(1);
  EXPECT_EQ(colors.normal, tinted->_lisColors[4]);
  EXPECT_EQ(colors.pressed, tinted->_lisColors[6]);
  EXPECT_EQ(colors.selected, tinted->_lisColors[5]);
  EXPECT_EQ(colors.disabled, tinted->_lisColors[7]);
  EXPECT_EQ(colors.fade_duration, 0);

  engine::LogCapture log;
  // Style 2 would need entries 8 to 11 of a list of 8. The number is still recorded in _style, but
  // the colours of style 1 stay and one error is logged.
  tinted->SetSkinStyle(2);
  EXPECT_EQ(tinted->_style, 2);
  EXPECT_EQ(colors.normal, tinted->_lisColors[4]) << "a style beyond the list changes no colour";
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "no skin style 2"), 1);
}

TEST_F(BtnsTest, ATapClicksAndPlaysTheClickSound) {
  ShowSound();
  QoBtns* button = MakeButton();
  EXPECT_EQ(button->TextField()->text(), "Play") << "the template's label is shown";

  scene.Tap(&button->gameObject());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(SoundsPlaying(), 1);
  // Half a second outlasts the click sound, after which its source is back among the idle ones,
  // ready for reuse.
  scene.driver.AdvanceSeconds(0.5f);
  EXPECT_EQ(SoundsPlaying(), 0);
  EXPECT_EQ(sound->view()->voice()->idleCount(), 1);
}

TEST_F(BtnsTest, DisabledOrGroupBlockedButtonsStaySilent) {
  ShowSound();
  QoBtns* button = MakeButton();
  button->mouseEnabled(false);
  EXPECT_FALSE(button->mouseEnabled());
  scene.Tap(&button->gameObject());
  // Its own switch goes back on, so that only the canvas group can block the second tap.
  button->mouseEnabled(true);
  auto* group = button->gameObject().AddComponent<engine::CanvasGroup>();
  group->SetInteractable(false);
  scene.Tap(&button->gameObject());
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(SoundsPlaying(), 0);

  // The last tap shows that the button still works, so the zeros above come from the two blocks
  // and not from a missed tap.
  group->SetInteractable(true);
  scene.Tap(&button->gameObject());
  EXPECT_EQ(clicks, 1);
}

TEST_F(BtnsTest, MouseThroughLetsTheClickReachWhatLiesBehind) {
  int behind_clicks = 0;
  // Both buttons fill the same place, and the one built later lies in front. Separate counters
  // tell which of them took a tap.
  MakeButton(&behind_clicks);
  QoBtns* front = MakeButton();

  scene.Tap(&front->gameObject());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(behind_clicks, 0);

  front->mouseThrough(true);
  EXPECT_TRUE(front->mouseThrough());
  EXPECT_FALSE(front->GetComponent<engine::Image>()->raycastTarget());
  // The label child still takes hits for the front button, so switch it off too.
  front->TextField()->SetRaycastTarget(false);
  scene.Tap(&front->gameObject());
  EXPECT_EQ(behind_clicks, 1);
  // Still 1 from the first tap: the click went to the button behind instead of reaching both.
  EXPECT_EQ(clicks, 1);
}

}  // namespace
