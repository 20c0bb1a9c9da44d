/*
 * Checks a page stepper through its data calls and through taps on its three buttons. The fixture
 * builds the stepper from a template and counts its change events, so a test can tell a page
 * changed by a tap from one set by code. The single test runs as one sequence, each step starting
 * from the page, bounds and step size left by the one before.
 */
#include "compui/qo_page.h"

#include <gtest/gtest.h>

#include "compui/qo_btns.h"
#include "compui/toolkit_scene.h"
#include "engine/ui/text.h"

namespace {

using qoro::compui::QoBtns;
using qoro::compui::QoPage;

// The text is wide enough to overlap btnR, and its raycastTarget is off so that it takes no hits
// itself.
constexpr const char* kStepper = R"({
  "name": "page", "rectTransform": {"sizeDelta": [400, 80]},
  "components": [{"type": "QoPage"}],
  "children": [
    {"name": "btnL", "rectTransform": {"sizeDelta": [80, 80], "anchoredPosition": [-160, 0]},
     "components": [{"type": "Image"}, {"type": "Button"}, {"type": "QoBtns", "fields": {"_voice": false}}]},
    {"name": "txtComp", "rectTransform": {"sizeDelta": [160, 60]}, "components": [{"type": "Text", "fields": {"raycastTarget": false}}]},
    {"name": "btnR", "rectTransform": {"sizeDelta": [80, 80], "anchoredPosition": [80, 0]},
     "components": [{"type": "Image"}, {"type": "Button"}, {"type": "QoBtns", "fields": {"_voice": false}}]},
    {"name": "btnA", "rectTransform": {"sizeDelta": [80, 80], "anchoredPosition": [160, 0]},
     "components": [{"type": "Image"}, {"type": "Button"}, {"type": "QoBtns", "fields": {"_voice": false}}]}
  ]
})";

class PageTest : public ::testing::Test {
 protected:
  PageTest() : root(scene.Build(kStepper, scene.Layer("mains"))), page(root->GetComponent<QoPage>()) {
    page->EvtChange.Add({this, &PageTest::OnChange});
  }
  QoBtns* Button(const char* name) const { return root->FindChild(name)->GetComponent<QoBtns>(); }
  std::string Label() const { return page->TextField()->text(); }
  void OnChange(QoPage*) { changes += 1; }

  glint_test::ToolkitScene scene;
  engine::GameObject* root;
  QoPage* page;
  int changes = 0;
};

TEST_F(PageTest, BoundsClampThePageAndGateTheButtons) {
  EXPECT_EQ(Label(), "0");
  // The arguments are minimum, maximum and page, so 9 is cut to 5. Setting data raises no change
  // event.
  page->SetData(1, 5, 9);
  EXPECT_EQ(page->now(), 5);
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(Button("btnL")->mouseEnabled());
  EXPECT_FALSE(Button("btnR")->mouseEnabled());
  EXPECT_FALSE(Button("btnA")->mouseEnabled());

  // Sets the step to 2, so two taps go from 5 to 3 to 1.
  page->SetStyle(2);
  scene.Tap(root->FindChild("btnL"));
  scene.Tap(root->FindChild("btnL"));
  EXPECT_EQ(page->now(), 1);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(Label(), "1");
  EXPECT_FALSE(Button("btnL")->mouseEnabled());
  scene.Tap(root->FindChild("btnL"));
  EXPECT_EQ(changes, 2) << "a disabled button does nothing";

  page->SetStyle(QoPage::STYLE_NONE, QoPage::SHOW_RATIO);
  EXPECT_EQ(Label(), "1/5");
  // btnA goes straight to the last page: a step of 2 from page 1 would stop at 3.
  scene.Tap(root->FindChild("btnA"));
  EXPECT_EQ(page->now(), 5);
  EXPECT_EQ(Label(), "5/5");

  // A minimum above the maximum is lowered to it, leaving 2 as the one valid page; the current 5
  // is then clamped to 2.
  page->SetData(3, 2, QoPage::STYLE_NONE);
  EXPECT_EQ(page->min(), 2);
  EXPECT_EQ(page->now(), 2);
  page->now(99);
  EXPECT_EQ(page->now(), 2);
}

}  // namespace
