/*
 * Checks what components do when the template they are built from lacks a part or has one of the
 * wrong kind. Each test captures the log, builds a small template and then looks at the inert flag
 * and the logged errors. A missing required part makes the component inert, while a faulty
 * optional part is merely left out. Frames are run in two of the tests to show that inert
 * components sit through updates.
 */
#include <gtest/gtest.h>

#include <string>

#include "compui/qo_prog.h"
#include "compui/qo_text_comp.h"
#include "compui/qo_wind.h"
#include "compui/qo_wind_mask.h"
#include "compui/toolkit_scene.h"
#include "engine/core/log.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

// Templates that lack a part their component needs: each gives one error naming the template,
// the object and the part, and leaves the component inert instead of crashing.
TEST(TemplateParts, AMissingPartIsOneErrorAndTheComponentStaysInert) {
  glint_test::ToolkitScene scene;
  struct Case {
    const char* what;
    const char* json;
    const char* error;
  };
  // The first bar lacks both a RectTransform and its child "M", yet just the first of these is
  // reported. The last one is nested, which shows that the error gives the path from the
  // template's root, "w/bar".
  const Case cases[] = {
      {"a bar with nothing else", R"({"name": "bar", "components": [{"type": "QoProg"}]})",
       "template 'test/inline': object 'bar': QoProg needs a RectTransform on its own object"},
      {"no fill", R"({"name": "bar", "rectTransform": {}, "components": [{"type": "QoProg"}]})",
       "object 'bar': QoProg needs a child \"M\" with a Image"},
      {"a fill without a rect transform",
       R"({"name": "bar", "rectTransform": {}, "components": [{"type": "QoProg"}],
           "children": [{"name": "M", "components": [{"type": "Image"}]}]})",
       "object 'bar': QoProg needs a RectTransform on child \"M\""},
      {"a fill without an image",
       R"({"name": "w", "rectTransform": {}, "children": [{"name": "bar", "rectTransform": {},
           "components": [{"type": "QoProg"}], "children": [{"name": "M", "rectTransform": {}}]}]})",
       "object 'w/bar': QoProg needs a Image on child \"M\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh capture for each case starts the count at zero, so errors from earlier cases don't
    // add up.
    LogCapture log;
    engine::GameObject* built = scene.Build(c.json);
    ASSERT_NE(built, nullptr);
    // Searches the children too, because the last case has its bar below the root.
    QoProg* bar = built->GetComponentInChildren<QoProg>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->inert());
    // Stops here unless there is exactly one error, so the failure message below can read the
    // first log line.
    ASSERT_EQ(log.Count(LogLevel::kError), 1);
    EXPECT_EQ(log.Count(LogLevel::kError, std::string(c.error) + "; it stays inert"), 1)
        << log.lines()[0].text;
    // Calls on an inert bar are accepted and do nothing; the final count shows that neither they
    // nor the two frames log a second error.
    bar->SetData(0.5f);
    bar->SetSize(10, 10);
    scene.driver.Advance(2);
    EXPECT_EQ(log.Count(LogLevel::kError), 1);
  }
}

TEST(TemplateParts, AnOptionalPartOfTheWrongKindIsLeftOutWithOneError) {
  glint_test::ToolkitScene scene;
  LogCapture log;
  engine::GameObject* built = scene.Build(R"({"name": "label", "rectTransform": {},
      "components": [{"type": "QoTextComp", "fields": {"_label": "hi"}}],
      "children": [{"name": "txtComp", "rectTransform": {}}]})");
  ASSERT_NE(built, nullptr);
  auto* label = built->GetComponent<qoro::compui::QoTextComp>();
  // The child exists but has no Text, so the label keeps its string and has no field to show it
  // in. The error says "expects", where a required part says "needs".
  EXPECT_FALSE(label->inert());
  EXPECT_EQ(label->TextField(), nullptr);
  EXPECT_EQ(label->label(), "hi");
  EXPECT_EQ(log.Count(LogLevel::kError), 1);
  EXPECT_EQ(log.Count(LogLevel::kError, "object 'label': QoTextComp expects a Text on child \"txtComp\""), 1);
}

TEST(TemplateParts, AWindowKeepsWorkingAroundAnInertHideButton) {
  glint_test::ToolkitScene scene;
  LogCapture log;
  engine::GameObject* built = scene.Build(R"({"name": "win", "rectTransform": {},
      "components": [{"type": "CanvasGroup"}, {"type": "QoWind", "fields": {"geneMask": "NONE"}}],
      "children": [{"name": "btnHide", "components": [{"type": "QoBtns"}]}]})");
  ASSERT_NE(built, nullptr);
  auto* window = built->GetComponent<qoro::compui::QoWind>();
  // The button is inert, but that doesn't spread to the window that holds it.
  EXPECT_FALSE(window->inert());
  EXPECT_EQ(
      log.Count(LogLevel::kError, "object 'win/btnHide': QoBtns needs a RectTransform on its own object"), 1);
  // The mask has no RectTransform, so it too is inert; the frames below then run with both inert
  // components in the scene.
  engine::GameObject* mask = scene.Build(R"({"name": "mask", "components": [{"type": "QoWindMask"}]})");
  ASSERT_NE(mask, nullptr);
  EXPECT_TRUE(mask->GetComponent<qoro::compui::QoWindMask>()->inert());
  scene.driver.Advance(2);
}

}  // namespace
