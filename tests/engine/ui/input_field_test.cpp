/*
 * Drives one text field with simulated taps, typed text and keys, then checks its string, its
 * focus and the events it raises. SetUp hangs a label and a hint under the field's node and
 * records each finished edit in `ended`, in order. Type and Press hand input to the driver and
 * advance one frame, so the checks that follow see it processed. Text is accepted only between a
 * tap on the field and the end of that edit, which comes from submit, a press elsewhere or
 * disabling the field.
 */
#include "engine/ui/input_field.h"

#include <gtest/gtest.h>

#include "engine/events/event_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/ui_fixture.h"

namespace {

using engine::GameObject;
using engine::InputField;
using Key = engine::TextInput::Kind;

struct InputFieldTest : ::testing::Test {
  std::vector<std::string> ended;  // outlives the scene: a focused field ends its edit on teardown
  glint_test::UiFixture f;
  InputField* field = nullptr;
  engine::Text* label = nullptr;
  engine::Text* hint = nullptr;

  // `on` falls inside the field, which spans 100..400 by 100..160. `off` misses it but still lands
  // on the background image, so a tap there hits something that is not a control.
  const glm::vec2 on{150, 120};
  const glm::vec2 off{500, 500};

  void SetUp() override {
    f.Node("background", {0, 0}, {750, 1000})->AddComponent<engine::Image>();
    GameObject* node = f.Node("name", {100, 100}, {300, 60});
    node->AddComponent<engine::Image>();
    label = f.Node("Text", {0, 0}, {300, 60}, node)->AddComponent<engine::Text>();
    hint = f.Node("Placeholder", {0, 0}, {300, 60}, node)->AddComponent<engine::Text>();
    hint->SetText("请输入名字");
    field = node->AddComponent<InputField>();
    field->SetTextComponent(label);
    field->SetPlaceholder(hint);
    field->onEndEdit().AddListener([this](const std::string& text) { ended.push_back(text); });
  }

  void Type(const std::string& text) {
    f.driver.TypeText(text);
    f.driver.Advance(1);
  }
  void Press(Key key) {
    f.driver.TextKey(key);
    f.driver.Advance(1);
  }
};

TEST_F(InputFieldTest, ReceivesTextOnceFocusedByAClick) {
  Type("ignored");
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(hint->enabled());

  f.Tap(on);
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(f.ui.textInputActive());
  Type("小菜");
  Type(" ab");
  EXPECT_EQ(field->text(), "小菜 ab");
  EXPECT_EQ(label->text(), "小菜 ab");
  EXPECT_FALSE(hint->enabled());
  // One backspace removes one character: "b", then "a", leaving the space.
  Press(Key::kBackspace);
  Press(Key::kBackspace);
  EXPECT_EQ(field->text(), "小菜 ");
  // Newline and tab are dropped from typed text, while the characters after them in the same
  // string are kept.
  Type("\n\t玩家");
  EXPECT_EQ(field->text(), "小菜 玩家");

  Press(Key::kSubmit);
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(f.ui.textInputActive());
  EXPECT_EQ(ended, (std::vector<std::string>{"小菜 玩家"}));
  Type("more");
  EXPECT_EQ(field->text(), "小菜 玩家");
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersNotBytes) {
  field->SetCharacterLimit(4);
  f.Tap(on);
  Type("一二三");
  // Three characters are in, so only the first of these two fits. Each takes three bytes in UTF-8,
  // so a byte count would have stopped after one.
  Type("四五");
  EXPECT_EQ(field->text(), "一二三四");
  Press(Key::kBackspace);
  EXPECT_EQ(field->text(), "一二三");
  // The limit also cuts text set from code: seven letters become four.
  field->SetText("abcdefg");
  EXPECT_EQ(field->text(), "abcd");
}

TEST_F(InputFieldTest, APressElsewhereEndsTheEdit) {
  int clicks = 0;
  GameObject* sure = f.Node("sure", {100, 300}, {200, 80});
  sure->AddComponent<engine::Image>();
  sure->AddComponent<engine::Button>()->onClick().AddListener([&] {
    ++clicks;
    EXPECT_FALSE(field->isFocused());  // the edit ended before the button's click
  });

  f.Tap(on);
  Type("Ann");
  f.Tap({150, 340});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ended, (std::vector<std::string>{"Ann"}));

  // A press on something that is not a control ends it too; so does disabling the field.
  f.Tap(on);
  f.Tap(off);
  f.Tap(on);
  field->SetEnabled(false);
  // One entry each for the button press, the tap on the background and the disabling. The text
  // stays between edits, so an edit that changed nothing still reports the same string.
  EXPECT_EQ(ended, (std::vector<std::string>{"Ann", "Ann", "Ann"}));
}

TEST_F(InputFieldTest, TextIsDroppedWhileTheEventSystemIsOff) {
  f.Tap(on);
  f.driver.runtime().Get<engine::EventSystem>().SetEnabled(false);
  // Text that comes in while the system is off is lost, not kept for later. Focus survives, so "y"
  // arrives without another tap.
  Type("x");
  f.driver.runtime().Get<engine::EventSystem>().SetEnabled(true);
  Type("y");
  EXPECT_EQ(field->text(), "y");
}

TEST_F(InputFieldTest, ValueChangesAreReported) {
  std::vector<std::string> changes;
  field->onValueChanged().AddListener([&](const std::string& text) { changes.push_back(text); });
  // The first call reports "a", the repeat changes nothing and is silent, and "b" is set without
  // notice. Typing then appends to it, which reports "bc".
  field->SetText("a");
  field->SetText("a");
  field->SetTextWithoutNotify("b");
  f.Tap(on);
  Type("c");
  EXPECT_EQ(changes, (std::vector<std::string>{"a", "bc"}));
}

TEST_F(InputFieldTest, ACaretBlinksAfterTheTextWhileFocused) {
  // Left alignment puts the start of the text at canvas x 100, so the caret's x is 100 plus the
  // text width.
  label->SetHorizontalAlign(engine::HorizontalAlign::kLeft);
  auto carets = [&] {
    std::vector<engine::Rect> found;
    const engine::UiRenderList& list = f.ui.BuildRenderList();
    for (std::size_t i = 0; i < list.items.size(); ++i) {
      const engine::UiDrawItem& item = list.items[i];
      // The label's characters are drawn as a text item, so a geometry item with the label as its
      // source is the caret. Only its first vertex is kept, because the checks compare nothing but
      // x and the count.
      if (item.source == label && item.kind == engine::UiDrawItem::Kind::kGeometry) {
        glm::vec2 lo = list.vertices[list.indices[item.first_index]].position;
        found.push_back({lo.x, lo.y, 0, 0});
      }
    }
    return found;
  };
  EXPECT_TRUE(carets().empty());
  f.Tap(on);
  ASSERT_EQ(carets().size(), 1u);
  EXPECT_NEAR(carets()[0].x, f.At({100, 0}).x, 1e-3f);  // empty: at the label's left edge
  Type("ab");
  // Two narrow characters at size 28 take 30.8 units.
  EXPECT_NEAR(carets()[0].x, f.At({100 + 30.8f, 0}).x, 1e-2f);
  // Half a second turns the caret off and another half second turns it on again.
  f.driver.AdvanceSeconds(0.5f);
  EXPECT_TRUE(carets().empty());
  f.driver.AdvanceSeconds(0.5f);
  EXPECT_EQ(carets().size(), 1u);
  Press(Key::kSubmit);
  EXPECT_TRUE(carets().empty());
}

}  // namespace
