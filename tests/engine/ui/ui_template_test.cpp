/*
 * Turns JSON templates into live UI objects and checks both their settings and their behaviour.
 * The text is parsed first, then instantiated under the fixture's root with the global component
 * registry, and a log capture opened before parsing collects errors from both stages. One test
 * builds a whole window and then clicks and types in it; the other feeds in two bad fields and
 * expects them to be reported while the rest still applies.
 */
#include <gtest/gtest.h>

#include "engine/assets/component_registry.h"
#include "engine/assets/object_template.h"
#include "engine/assets/template_builder.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/skin_animation.h"
#include "engine/ui/text.h"
#include "support/ui_fixture.h"

namespace {

using engine::GameObject;

// A name window as a screen template would describe it.
constexpr const char* kWindow = R"({
  "name": "SetNameWindow",
  "rectTransform": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [600, 400]},
  "components": [{"type": "CanvasGroup", "fields": {"alpha": 0.5}},
                 {"type": "Image", "fields": {"color": "#336699", "type": "sliced"}}],
  "children": [
    {"name": "txtName", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                          "anchoredPosition": [50, 250], "sizeDelta": [500, 80]},
     "components": [{"type": "Image"},
                    {"type": "InputField", "fields": {"characterLimit": 6, "textComponent": "Text",
                                                      "placeholder": "Placeholder", "text": "小菜"}}],
     "children": [
       {"name": "Text", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "Text", "fields": {"fontSize": 36, "horizontalAlign": "left",
                                                   "raycastTarget": false}}]},
       {"name": "Placeholder", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "Text", "fields": {"text": "名字", "color": [1, 1, 1, 0.5]}}]}
     ]},
    {"name": "btnSure", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                          "anchoredPosition": [200, 50], "sizeDelta": [200, 100]},
     "components": [{"type": "Image"},
                    {"type": "Button", "fields": {"transition": "colorTint",
                                                  "colors": {"pressed": "#808080", "fadeDuration": 0}}}]},
    {"name": "chest", "rectTransform": {"anchoredPosition": [0, 0]},
     "components": [{"type": "SkinAnimation", "fields": {
        "skins": [{"name": "defaultf", "frames": [null], "frameTime": 0.2}, {"name": "defaultg", "loop": false}],
        "skin": "defaultg"}}]}
  ]
})";

TEST(UiTemplateTest, AWindowTemplateBuildsWorkingControls) {
  glint_test::UiFixture f;
  engine::LogCapture log;
  auto parsed = engine::ParseTemplateText(kWindow, "module/mainui/SetNameWindow");
  ASSERT_NE(parsed, nullptr);
  GameObject* window = engine::InstantiateTemplate(*parsed, f.driver.scene(), f.root,
                                                   engine::ComponentRegistry::Global(), nullptr);
  ASSERT_NE(window, nullptr);
  // On failure the first captured line is printed as the reason; the check for an empty log keeps
  // that access valid.
  EXPECT_EQ(log.Count(engine::LogLevel::kError), 0) << (log.lines().empty() ? "" : log.lines()[0].text);

  EXPECT_FLOAT_EQ(window->GetComponent<engine::CanvasGroup>()->alpha(), 0.5f);
  auto* panel = window->GetComponent<engine::Image>();
  EXPECT_EQ(panel->type(), engine::Image::Type::kSliced);
  EXPECT_EQ(panel->color(), engine::Color::Hex(0x336699));

  auto* field = window->Find("txtName")->GetComponent<engine::InputField>();
  // The field names its label and hint as children that come later in the JSON, and its text is
  // still expected to reach the label. Because that text is not empty, the hint is off.
  EXPECT_EQ(field->textComponent()->text(), "小菜");
  EXPECT_FALSE(field->placeholder()->enabled());
  EXPECT_EQ(field->textComponent()->horizontalAlign(), engine::HorizontalAlign::kLeft);

  auto* chest = window->Find("chest")->GetComponent<engine::SkinAnimation>();
  ASSERT_EQ(chest->skins().size(), 2u);
  // "defaultf" is added first, but the explicit "skin" entry decides. The null frame and the skin
  // without frames load without an error.
  EXPECT_EQ(chest->skin(), "defaultg");
  EXPECT_FLOAT_EQ(chest->FindSkin("defaultf")->frame_time, 0.2f);

  int clicks = 0;
  auto* sure = window->Find("btnSure")->GetComponent<engine::Button>();
  sure->onClick().AddListener([&] { ++clicks; });
  // The template names no target graphic, so the button uses the image on its own object.
  EXPECT_EQ(sure->targetGraphic(), window->Find("btnSure")->GetComponent<engine::Image>());
  // The button spans 200..400 by 50..150, so this is its centre. The tint has to be read before
  // the release, and with a fade duration of 0 one frame is enough for it to reach the pressed
  // colour in full.
  f.driver.PointerDown(f.At({300, 100}));
  f.driver.Advance(1);
  EXPECT_EQ(sure->targetGraphic()->stateTint(), engine::Color::Hex(0x808080));
  f.driver.PointerUp(f.At({300, 100}));
  f.driver.Advance(1);
  EXPECT_EQ(clicks, 1);

  // This lands in the name field, which spans 50..550 by 250..330. It already holds two characters
  // of a limit of six, so four of the five typed ones are appended and the last is dropped.
  f.Tap({100, 290});
  f.driver.TypeText("玩家一二三");
  f.driver.Advance(1);
  EXPECT_EQ(field->text(), "小菜玩家一二");
}

TEST(UiTemplateTest, BadUiFieldsAreReportedWithTheirPlace) {
  glint_test::UiFixture f;
  engine::LogCapture log;
  // There are two separate mistakes: a value the image type does not accept, and a key the colour
  // block does not have.
  auto parsed = engine::ParseTemplateText(R"({"name": "w", "rectTransform": {}, "components": [
      {"type": "Image", "fields": {"type": "tiled", "fillAmount": 0.25}},
      {"type": "Button", "fields": {"colors": {"pressed": "#808080", "hover": "#FFFFFF"}}}]})",
                                          "test/Broken");
  // Bad fields do not make the parse or the build fail; they only show up in the log.
  ASSERT_NE(parsed, nullptr);
  GameObject* w = engine::InstantiateTemplate(*parsed, f.driver.scene(), f.root,
                                              engine::ComponentRegistry::Global(), nullptr);
  ASSERT_NE(w, nullptr);
  // Each mistake gives one error of its own, and both carry the template's path.
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "test/Broken"), 2);
  EXPECT_TRUE(log.Contains("tiled"));
  EXPECT_TRUE(log.Contains("hover"));
  // The fields that were fine still apply; the refused ones keep their defaults.
  EXPECT_EQ(w->GetComponent<engine::Image>()->type(), engine::Image::Type::kSimple);
  EXPECT_FLOAT_EQ(w->GetComponent<engine::Image>()->fillAmount(), 0.25f);
  // A field is refused as a whole: the unknown "hover" key also discards the valid "pressed"
  // colour next to it. The image's fillAmount is a field of its own, so it survives the bad type.
  EXPECT_EQ(w->GetComponent<engine::Button>()->colors().pressed, engine::Selectable::ColorBlock{}.pressed);
}

}  // namespace
