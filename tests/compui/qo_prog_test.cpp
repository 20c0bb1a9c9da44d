/*
 * Checks the text and the fill width that a progress bar shows for a given value, range and style.
 * The fixture builds one bar and reads both results from its child objects, not from the bar's own
 * fields. Styles and range persist between calls, and the NONE values mean "leave as it is", so
 * later steps depend on earlier ones.
 */
#include "compui/qo_prog.h"

#include <gtest/gtest.h>

#include <string>

#include "compui/toolkit_scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

// A 400-unit track whose fill "M" sits 4 units inside it on each side: 392 units when full.
constexpr const char* kBar = R"({
  "name": "prog", "rectTransform": {"sizeDelta": [400, 36]},
  "components": [
    {"type": "Image", "fields": {"sprite": "module/common/texture/bar_track", "type": "sliced"}},
    {"type": "QoProg"}
  ],
  "children": [
    {"name": "M", "rectTransform": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                                    "anchoredPosition": [4, 0], "sizeDelta": [392, 28]},
     "components": [{"type": "Image", "fields": {"sprite": "module/common/texture/bar_fill_green", "type": "sliced"}}]},
    {"name": "txtComp", "rectTransform": {"sizeDelta": [400, 36]}, "components": [{"type": "Text"}]}
  ]
})";

class ProgTest : public ::testing::Test {
 protected:
  ProgTest() : bar(scene.Build(kBar, scene.Layer("mains"))->GetComponent<QoProg>()) {}

  std::string text() const { return bar->TextField()->text(); }
  engine::Image* fill() const { return bar->gameObject().FindChild("M")->GetComponent<engine::Image>(); }
  // size() stays at the full width of 392 while the fill's rectangle shrinks, so their ratio is
  // the share filled: 117.6 / 392 = 0.3.
  float filled() const { return fill()->rectTransform()->rect().width / bar->size(); }

  glint_test::ToolkitScene scene;
  QoProg* bar;
};

TEST_F(ProgTest, TextStylesAndFill) {
  using Text = QoProg::QoProgText;
  using Maxs = QoProg::QoProgMaxs;
  struct Case {
    Text style;
    Maxs maxs;
    float maxV;
    int digi;
    float value;
    std::string text;
    float filled;
  };
  // Digits past the limit are cut and trailing zeros dropped: 45.678 gives 45.67, and 37.50 gives
  // 37.5. ONEN changes only the text, so a value of 1 out of 10 still fills a tenth.
  const Case cases[] = {
      {Text::SLASH, Maxs::ORIG, 10, 2, 3, "3/10", 0.3f},
      {Text::SLASH, Maxs::ORIG, 10, 2, 45.678f, "45.67/10", 1},  // the fill stops at full
      {Text::PERCENT, Maxs::ORIG, 1, 2, 0.375f, "37.5%", 0.375f},
      {Text::PERCENT, Maxs::ORIG, 1, 0, 0.999f, "99%", 0.999f},  // cut, not rounded
      {Text::SLASH, Maxs::ONEN, 10, 2, 1, "1/1", 0.1f},          // 1 is full whatever the maximum
      {Text::PERCENT, Maxs::TEXT, 1, 2, 1, "Max", 1},
      {Text::PERCENT, Maxs::TEXT, 1, 2, 0.5f, "50%", 0.5f},
  };
  EXPECT_FLOAT_EQ(bar->size(), 392);
  for (const Case& c : cases) {
    // The nullopt keeps the current full text, which is why the TEXT case can expect "Max" without
    // setting it.
    bar->SetProgStyle(c.style, c.maxs, std::nullopt, c.digi);
    bar->SetData(c.value, QoProg::STYLE_NONE, c.maxV);
    EXPECT_EQ(text(), c.text) << c.value;
    EXPECT_NEAR(filled(), c.filled, 1e-4) << c.value;
    EXPECT_TRUE(fill()->enabled());
  }
  bar->SetData(0);
  EXPECT_FALSE(fill()->enabled()) << "an empty bar hides its fill";

  // Set directly because SetProgStyle takes NONE as "no change" and could not switch the text off.
  bar->_typeText = QoProg::QoProgText::NONE;
  bar->SetData(0.5f);
  EXPECT_EQ(text(), "");
}

TEST_F(ProgTest, NoneLeavesStylesAndThresholdsRedraw) {
  bar->SetProgStyle(QoProg::QoProgText::SLASH, QoProg::QoProgMaxs::TEXT, "满", 1);
  bar->SetProgStyle(QoProg::QoProgText::NONE);
  EXPECT_EQ(bar->_typeText, QoProg::QoProgText::SLASH);
  EXPECT_EQ(bar->_typeMaxs, QoProg::QoProgMaxs::TEXT);
  EXPECT_EQ(bar->_maxS, "满");
  EXPECT_EQ(bar->_digi, 1);

  bar->SetData(5, QoProg::STYLE_NONE, 10);
  EXPECT_EQ(text(), "满") << "5 is above 1, so the full text shows";
  bar->SetProgStyle(QoProg::QoProgText::NONE, QoProg::QoProgMaxs::ORIG);
  // Only the maximum changes, and true redraws at once from the stored value: 5 / 20 = 0.25.
  bar->SetThre(static_cast<float>(QoProg::STYLE_NONE), 20, true);
  EXPECT_EQ(text(), "5/20");
  EXPECT_NEAR(filled(), 0.25f, 1e-4);
  EXPECT_EQ(bar->_minV, 0);
}

}  // namespace
