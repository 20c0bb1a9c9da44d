/*
 * Simulates pointer input on a button in a test scene and checks its clicks, states and looks.
 * Pointer events go in through the headless driver, and a frame is advanced before their outcome
 * is read; the button shows its state on the image of the same object, by tint or by sprite. The
 * image's own colour and sprite stay untouched, and several checks rely on that separation.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include "engine/events/event_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "support/ui_fixture.h"

namespace {

using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Image;
using State = engine::Selectable::State;

struct ButtonTest : ::testing::Test {
  glint_test::UiFixture f;
  GameObject* background = nullptr;
  GameObject* node = nullptr;
  Image* image = nullptr;
  Button* button = nullptr;
  int clicks = 0;

  // on is the middle of the button's 100..200 square; off lies outside it but still on the
  // background.
  const glm::vec2 on{150, 150};
  const glm::vec2 off{500, 500};

  void SetUp() override {
    background = f.Node("background", {0, 0}, {750, 1000});
    background->AddComponent<Image>();
    node = f.Node("button", {100, 100}, {100, 100});
    image = node->AddComponent<Image>();
    button = node->AddComponent<Button>();
    button->onClick().AddListener([this] { ++clicks; });
  }
};

TEST_F(ButtonTest, AClickIsAPressAndReleaseOnTheButton) {
  f.Tap(on);
  EXPECT_EQ(clicks, 1);
  f.Tap(off);
  EXPECT_EQ(clicks, 1);

  // Pressed on it, released elsewhere; and the other way round.
  f.driver.PointerDown(f.At(on));
  // Press and release get a frame each, so the press has been handled before the pointer moves to
  // the other place.
  f.driver.Advance(1);
  f.driver.PointerUp(f.At(off));
  f.driver.Advance(1);
  f.driver.PointerDown(f.At(off));
  f.driver.Advance(1);
  f.driver.PointerUp(f.At(on));
  f.driver.Advance(1);
  EXPECT_EQ(clicks, 1);

  // A label child takes the hit but the click still reaches the button.
  GameObject* label = f.Node("label", {0, 0}, {100, 100}, node);
  label->AddComponent<Image>();
  f.Tap(on);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, NoClickWhileNotInteractable) {
  button->SetInteractable(false);
  f.Tap(on);
  EXPECT_EQ(clicks, 0);
  button->SetInteractable(true);

  // A group that is not interactable swallows the tap: neither the button nor what is behind reacts.
  auto* group = node->AddComponent<engine::CanvasGroup>();
  group->SetInteractable(false);
  f.Tap(on);
  EXPECT_EQ(clicks, 0);
  // The group's node is still the one hovered, which shows that the tap was absorbed here rather
  // than passed to the background.
  EXPECT_EQ(f.driver.runtime().Get<engine::EventSystem>().hovered(), node);

  // A group that does not block lets the tap reach what lies behind.
  group->SetInteractable(true);
  group->SetBlocksRaycasts(false);
  int behind = 0;
  GameObject* under = f.Node("under", {100, 100}, {100, 100});
  // Taking the button's index pushes the button one place up, so it still covers the new node and
  // would get the tap if it were hit.
  under->SetSiblingIndex(node->GetSiblingIndex());  // just below the button
  under->AddComponent<Image>();
  under->AddComponent<Button>()->onClick().AddListener([&] { ++behind; });
  f.Tap(on);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(behind, 1);
}

TEST_F(ButtonTest, ColourTintFollowsThePointer) {
  engine::Selectable::ColorBlock colors;
  colors.normal = Color::Hex(0xFFFFFF);
  colors.highlighted = Color::Hex(0xEEEEEE);
  colors.pressed = Color::Hex(0x888888);
  colors.selected = Color::Hex(0xCCCCCC);
  colors.disabled = Color::Hex(0x444444, 0.5f);
  // No fade, so one frame is enough for the tint to reach its final colour.
  colors.fade_duration = 0;
  button->SetColors(colors);

  struct Step {
    const char* what;
    std::function<void()> act;
    State state;
    Color tint;
  };
  // The steps build on one another and must keep this order. The press leaves the button selected
  // after release, the press elsewhere takes both pointer and selection away, and that is why
  // enabling later returns it to normal.
  const std::vector<Step> steps = {
      {"start", [] {}, State::kNormal, colors.normal},
      {"hover", [&] { f.driver.PointerMove(f.At(on)); }, State::kHighlighted, colors.highlighted},
      {"press", [&] { f.driver.PointerDown(f.At(on)); }, State::kPressed, colors.pressed},
      {"release", [&] { f.driver.PointerUp(f.At(on)); }, State::kSelected, colors.selected},
      {"press elsewhere", [&] { f.driver.PointerDown(f.At(off)); }, State::kNormal, colors.normal},
      {"release elsewhere", [&] { f.driver.PointerUp(f.At(off)); }, State::kNormal, colors.normal},
      {"disable", [&] { button->SetInteractable(false); }, State::kDisabled, colors.disabled},
      {"enable", [&] { button->SetInteractable(true); }, State::kNormal, colors.normal},
      {"group off", [&] { node->AddComponent<engine::CanvasGroup>()->SetInteractable(false); },
       State::kDisabled, colors.disabled},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    f.driver.Advance(1);
    EXPECT_EQ(button->currentState(), step.state);
    EXPECT_EQ(image->stateTint(), step.tint);
    EXPECT_EQ(image->color(), Color::White());  // the tint never touches the colour a fade drives
  }
}

TEST_F(ButtonTest, ColourTintFadesOverItsDuration) {
  engine::Selectable::ColorBlock colors;
  colors.pressed = Color::Black();
  colors.fade_duration = 0.1f;
  button->SetColors(colors);
  f.driver.PointerDown(f.At(on));
  // 3 / 60 = 0.05 s is halfway through the 0.1 s fade; four more frames bring it to about 0.117 s,
  // past the end.
  f.driver.Advance(3, 1.0f / 60);
  EXPECT_GT(image->stateTint().r, 0.0f);
  EXPECT_LT(image->stateTint().r, 1.0f);
  f.driver.Advance(4, 1.0f / 60);
  EXPECT_EQ(image->stateTint(), Color::Black());
}

TEST_F(ButtonTest, SpriteSwapShowsTheStateSprite) {
  auto normal = glint_test::UiFixture::MakeSprite(4, 4, {}, "normal");
  engine::Selectable::SpriteState sprites;
  // The last argument comes back as the sprite's path, which is how the test tells the sprites
  // apart.
  sprites.highlighted = glint_test::UiFixture::MakeSprite(4, 4, {}, "highlighted");
  sprites.pressed = glint_test::UiFixture::MakeSprite(4, 4, {}, "pressed");
  sprites.disabled = glint_test::UiFixture::MakeSprite(4, 4, {}, "disabled");
  image->SetSprite(normal);
  button->SetTransition(engine::Selectable::Transition::kSpriteSwap);
  button->SetSpriteState(sprites);

  auto shown = [&] { return image->activeSprite()->path; };
  EXPECT_EQ(shown(), "normal");
  f.driver.PointerMove(f.At(on));
  f.driver.Advance(1);
  EXPECT_EQ(shown(), "highlighted");
  f.driver.PointerDown(f.At(on));
  f.driver.Advance(1);
  EXPECT_EQ(shown(), "pressed");
  f.driver.PointerUp(f.At(on));
  f.driver.Advance(1);
  EXPECT_EQ(shown(), "normal");  // no selected sprite: the image's own
  button->SetInteractable(false);
  // Checked without advancing a frame: disabling changes the sprite at once.
  EXPECT_EQ(shown(), "disabled");
  EXPECT_EQ(image->sprite(), normal);
  EXPECT_EQ(image->stateTint(), Color::White());
}

TEST_F(ButtonTest, ListenersOfADestroyedOwnerAreSkipped) {
  GameObject* owner = f.driver.scene().CreateObject("owner");
  int owned = 0;
  // The second argument ties the listener to an object. Both listeners hear the first tap; after
  // the owner is destroyed just the fixture's own one hears the second, hence 1 and 2.
  button->onClick().AddListener([&] { ++owned; }, owner);
  f.Tap(on);
  engine::Destroy(owner);
  f.driver.Advance(1);
  f.Tap(on);
  EXPECT_EQ(owned, 1);
  EXPECT_EQ(clicks, 2);
}

}  // namespace
