/*
 * Drives the window manager the way the game does, through layer notifications, taps and the back
 * key, and reads back the stack, the parents and the fades. Opening and closing change the stack
 * at once, while alpha, input and parking follow only when the fade is over. The tests therefore
 * check the stack straight after an action and advance the clock before checking the rest.
 * Stopping at 0.1 s instead catches a window in the middle of its fade.
 */
#include "compui/managers/qo_wind_ctrl.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compui/managers/qo_back.h"
#include "compui/qo_btns.h"
#include "compui/qo_wind.h"
#include "compui/qo_wind_mask.h"
#include "compui/toolkit_scene.h"
#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/notf.h"

namespace {

using qoro::compui::QoCompUI;
using qoro::compui::QoWind;
using qoro::compui::managers::QoBack;
using qoro::compui::managers::QoWindCtrl;

// A window that counts what the manager tells it.
class ProbeWind : public QoWind {
 public:
  // Templates find the component by this name, and inheriting QoWind's description is what lets
  // them set fields such as hideType on it.
  static void Describe(engine::ComponentType<ProbeWind>& type) { type.Name("ProbeWind").Inherit<QoWind>(); }
  void OnReToShow() override { ++retold; }
  // Counts finished closes only: a window shown again during its fade-out keeps this at 0.
  void OnHideOver() override { ++parked; }
  int retold = 0;
  int parked = 0;
};

constexpr float kEffect = 0.25f;  // a little more than the 0.2 s fades

class WindCtrlTest : public ::testing::Test {
 protected:
  // The scene member already exists when this body runs. Registration only has to come before the
  // first MakeWindow, whose template names ProbeWind.
  WindCtrlTest() { engine::ComponentRegistry::Global().Register<ProbeWind>(); }

  // A full-screen window with a 500 x 400 panel in the middle and a hide button at its
  // top-right corner; `fields` adds QoWind settings ("hideType": 3, ...).
  ProbeWind* MakeWindow(const std::string& name, const std::string& fields = "") {
    // An empty name leaves windName out altogether, and the comma appears only when both parts
    // exist, so the JSON stays valid: "B" with a lurkList gives `"windName": "B", "lurkList":
    // ["A"]`.
    std::string settings =
        name.empty() ? fields
                     : fmt::format(R"("windName": "{}"{}{})", name, fields.empty() ? "" : ", ", fields);
    std::string json = fmt::format(R"({{
      "name": "{0}Window", "rectTransform": {{"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      "components": [{{"type": "CanvasGroup"}}, {{"type": "ProbeWind", "fields": {{{1}}}}}],
      "children": [
        {{"name": "panel", "rectTransform": {{"sizeDelta": [500, 400]}},
          "components": [{{"type": "Image", "fields": {{"sprite": "module/common/texture/panel", "type": "sliced"}}}}]}},
        {{"name": "btnHide", "rectTransform": {{"sizeDelta": [80, 80], "anchoredPosition": [220, 170]}},
          "components": [{{"type": "Image"}}, {{"type": "Button"}}, {{"type": "QoBtns", "fields": {{"_voice": false}}}}]}}
      ]}})",
                                   name, settings);
    return scene.Build(json)->GetComponent<ProbeWind>();
  }
  void Show(QoWind* window, const char* layer = "popop") {
    scene.Send(mvc::Notf::ADD_LAYER_UI, &window->transform(), layer);
  }
  // Returns after the fade-in, when the window takes input, and always uses the default layer.
  // Tests that need the fade itself or another layer call MakeWindow and Show.
  ProbeWind* Open(const std::string& name, const std::string& fields = "") {
    ProbeWind* window = MakeWindow(name, fields);
    Show(window);
    scene.driver.AdvanceSeconds(kEffect);
    return window;
  }
  // Halfway across and 5% from the screen's edge lies well outside the centred panel, so the mask
  // gets the tap.
  void TapMask() { scene.TapScreen(0.5f, 0.05f); }
  void TapHide(QoWind* window) { scene.Tap(&window->btnHide()->gameObject()); }
  void Back() {
    scene.driver.BackKey();
    scene.driver.Advance(1);
  }
  // Ordered from the bottom window to the top one. Windows hidden by another's lurkList are still
  // in it.
  std::vector<QoWind*> Stack(const char* layer = "popop") const { return scene.Windows(layer)->windows(); }
  static float Alpha(const QoWind* window) { return window->canvasGroup()->alpha(); }
  bool Parked(const QoWind* window) const { return window->gameObject().parent() == scene.Layer("hides"); }

  glint_test::ToolkitScene scene;
};

TEST_F(WindCtrlTest, AWindowShowsAboveItsMaskAndIsParkedWhenClosed) {
  ProbeWind* window = MakeWindow("sample");
  Show(window);
  engine::GameObject* layer = scene.Layer("popop");
  engine::GameObject* mask = &window->windMask->gameObject();
  EXPECT_EQ(Stack(), std::vector<QoWind*>{window});
  // The window is the last child and its mask the one before, so the mask covers whatever else is
  // in the layer but not its own window.
  EXPECT_EQ(window->gameObject().GetSiblingIndex(), layer->childCount() - 1);
  EXPECT_EQ(mask->parent(), layer);
  EXPECT_EQ(mask->GetSiblingIndex(), layer->childCount() - 2);
  EXPECT_EQ(mask->name(), "sampleWindowWindMask");
  EXPECT_EQ(window->windMask->image()->color(), (engine::Color{0, 0, 0, 0.5f}));
  EXPECT_EQ(QoBack::Ins(scene.driver.runtime()).count(), 1);

  // Fading in, input off: the hide button does nothing yet.
  scene.driver.AdvanceSeconds(0.1f);
  // Halfway through a 0.2 s fade; the wide bounds leave room for frame rounding.
  EXPECT_GT(Alpha(window), 0.1f);
  EXPECT_LT(Alpha(window), 0.9f);
  EXPECT_FALSE(window->canvasGroup()->interactable());
  TapHide(window);
  EXPECT_EQ(Stack().size(), 1u);

  scene.driver.AdvanceSeconds(kEffect);
  EXPECT_EQ(Alpha(window), 1);
  EXPECT_TRUE(window->canvasGroup()->interactable());
  EXPECT_EQ(mask->GetComponent<engine::CanvasGroup>(), nullptr) << "the fade's own group is gone again";

  TapHide(window);
  // The stack and the back key let go of the window at once, before the fade-out has run.
  EXPECT_TRUE(Stack().empty());
  EXPECT_EQ(QoBack::Ins(scene.driver.runtime()).count(), 0);
  EXPECT_FALSE(Parked(window)) << "still fading out";
  scene.driver.AdvanceSeconds(kEffect);
  EXPECT_TRUE(Parked(window));
  // The mask travels as a child of the parked window instead of staying behind in the layer.
  EXPECT_EQ(mask->parent(), &window->gameObject());
  EXPECT_EQ(window->parked, 1);
  EXPECT_EQ(Alpha(window), 1) << "the fade puts the alpha back once it is done";
}

TEST_F(WindCtrlTest, HideLimitsDecideWhichWaysClose) {
  enum Way { kBackKey, kMask, kHideButton, kClear };
  struct Case {
    int hideType;
    Way way;
    bool closes;
  };
  // hideType works as a set of bits, each refusing one way: 4 stops the hide button, 8 stops
  // Clear, and 3 stops both the back key and the mask. 0 refuses nothing.
  const Case cases[] = {
      {0, kBackKey, true},    {3, kBackKey, false},    {0, kMask, true}, {3, kMask, false},
      {3, kHideButton, true}, {4, kHideButton, false}, {4, kMask, true}, {0, kClear, true},
      {8, kClear, false},     {8, kBackKey, true},
  };
  for (const Case& c : cases) {
    ProbeWind* window = Open("limited", fmt::format(R"("hideType": {})", c.hideType));
    switch (c.way) {
      case kBackKey:
        Back();
        break;
      case kMask:
        TapMask();
        break;
      case kHideButton:
        TapHide(window);
        break;
      case kClear:
        scene.Windows()->Clear();
        break;
    }
    EXPECT_EQ(Stack().empty(), c.closes) << "hideType " << c.hideType << ", way " << c.way;
    // Closes what the refused rows left open; for the other rows the window is already closed and
    // the call must change nothing.
    window->HideType(0);  // a plain close is never refused
    EXPECT_TRUE(Stack().empty());
    scene.driver.AdvanceSeconds(kEffect);
  }
}

TEST_F(WindCtrlTest, ALurkedWindowComesBackWhenTheLastWindowHidingItCloses) {
  ProbeWind* a = Open("A");
  ProbeWind* b = MakeWindow("B", R"("lurkList": ["A"])");
  Show(b);
  scene.driver.AdvanceSeconds(0.1f);
  EXPECT_LT(Alpha(a), 0.9f) << "fading out";
  scene.driver.AdvanceSeconds(kEffect);
  EXPECT_FALSE(a->gameObject().activeSelf());
  // lurkNum counts the open windows that hide this one. A goes to 1 with B and to 2 with C, back
  // to 1 when C closes, and returns only at 0 when B closes.
  EXPECT_EQ(a->lurkNum(), 1);
  ProbeWind* c = Open("C", R"("lurkList": ["A", "B"])");
  EXPECT_EQ(a->lurkNum(), 2);
  EXPECT_EQ(Stack(), (std::vector<QoWind*>{a, b, c}));

  c->HideType(0);
  scene.driver.AdvanceSeconds(kEffect);
  EXPECT_FALSE(a->gameObject().activeSelf()) << "B still hides A";
  EXPECT_TRUE(b->gameObject().activeSelf());
  EXPECT_EQ(b->retold, 1);

  b->HideType(0);
  // The object is active again at once, and only its alpha still has to climb.
  EXPECT_TRUE(a->gameObject().activeSelf());
  EXPECT_EQ(a->retold, 1);
  scene.driver.AdvanceSeconds(0.1f);
  EXPECT_LT(Alpha(a), 0.9f) << "fading in";
  scene.driver.AdvanceSeconds(kEffect);
  EXPECT_EQ(Alpha(a), 1);
  EXPECT_EQ(Stack(), std::vector<QoWind*>{a});
}

TEST_F(WindCtrlTest, AWindowHatingAllClosesEveryOpenWindowFirst) {
  // 15 sets every limit bit from the hideType cases, so the back key, mask, hide button and Clear
  // would all be refused.
  ProbeWind* a = Open("A", R"("hideType": 15)");
  ProbeWind* b = Open("B");
  ProbeWind* c = Open("C", R"("hateList": ["WIN_ALL"])");
  EXPECT_EQ(Stack(), std::vector<QoWind*>{c});
  scene.driver.AdvanceSeconds(kEffect);
  EXPECT_TRUE(Parked(a)) << "limits never refuse the plain close a hating window asks for";
  EXPECT_TRUE(Parked(b));
}

TEST_F(WindCtrlTest, TheBackKeyGoesToTheManagerThatOpenedLast) {
  engine::LogCapture log;
  Back();
  EXPECT_EQ(log.lines().size(), 0u) << "nothing open: nothing happens";

  ProbeWind* popup = Open("popup");
  ProbeWind* alert = MakeWindow("alert");
  // The alert layer has a manager of its own, so the next back key has to choose between two
  // managers.
  Show(alert, "alert");
  scene.driver.AdvanceSeconds(kEffect);
  Back();
  EXPECT_TRUE(Stack("alert").empty());
  EXPECT_EQ(Stack(), std::vector<QoWind*>{popup});
  Back();
  EXPECT_TRUE(Stack().empty());
  EXPECT_EQ(QoBack::Ins(scene.driver.runtime()).count(), 0);
}

TEST_F(WindCtrlTest, ShowingAnOpenWindowAgainMovesItUpWithoutDoubleSubscriptions) {
  ProbeWind* a = Open("A");
  ProbeWind* b = Open("B", R"("lurkList": ["A"])");
  scene.driver.AdvanceSeconds(kEffect);
  // A is open but hidden by B at this point. Showing it must move its entry to the top, not add a
  // second one, so the back count stays at 2.
  Show(a);
  scene.driver.AdvanceSeconds(kEffect);
  EXPECT_EQ(Stack(), (std::vector<QoWind*>{b, a}));
  EXPECT_EQ(QoBack::Ins(scene.driver.runtime()).count(), 2);
  EXPECT_EQ(a->windMask->EvtClick.count(), 1);
  EXPECT_EQ(a->EvtClose.count(), 1);

  // With a second subscription the same click could close B as well.
  TapMask();
  EXPECT_EQ(Stack(), std::vector<QoWind*>{b}) << "one mask click closes one window";
  // A hides nobody, so closing it must not take B's count below zero.
  EXPECT_EQ(b->lurkNum(), 0);
}

TEST_F(WindCtrlTest, LocationIsAFractionOfTheDesignSizeOrUnits) {
  struct Case {
    float x, y;
    glm::vec2 at;
  };
  const float h = static_cast<float>(QoCompUI::H);
  // Fractions are taken of 750 by H: 0.25 across gives 187.5. -1 still counts as a fraction, minus
  // the whole height, while 2, -40 and 300 are plain units.
  for (const Case& c : {Case{0.5f, 0.5f, {375, h / 2}}, Case{2, 0.5f, {2, h / 2}},
                        Case{0.25f, -1, {187.5f, -h}}, Case{-40, 300, {-40, 300}}}) {
    ProbeWind* window = MakeWindow("placed", fmt::format(R"("locationX": {}, "locationY": {})", c.x, c.y));
    Show(window);
    glm::vec3 at = window->transform().localPosition();
    EXPECT_EQ(glm::vec2(at.x, at.y), c.at) << c.x << ", " << c.y;
    window->HideType(0);
    scene.driver.AdvanceSeconds(kEffect);
  }
}

TEST_F(WindCtrlTest, AnUnnamedWindowIsNamedAfterTheComponentCount) {
  ProbeWind* window = MakeWindow("");
  // COUNT is read after the window is built, so the test does not depend on how many components
  // the scene made before it.
  EXPECT_EQ(window->windName, "QoWind" + std::to_string(QoCompUI::COUNT));
}

TEST_F(WindCtrlTest, AWindowShownAgainWhileFadingOutStaysOpen) {
  ProbeWind* window = Open("again");
  window->HideType(0);
  scene.driver.AdvanceSeconds(0.1f);
  // The first fade-out is still pending here. If it were left to finish, it would park the window
  // that has just been reopened.
  Show(window);
  scene.driver.AdvanceSeconds(kEffect * 2);
  EXPECT_EQ(Stack(), std::vector<QoWind*>{window});
  EXPECT_EQ(window->gameObject().parent(), scene.Layer("popop"));
  EXPECT_EQ(window->windMask->gameObject().parent(), scene.Layer("popop"));
  EXPECT_EQ(window->parked, 0);
  EXPECT_EQ(Alpha(window), 1);
  EXPECT_TRUE(window->canvasGroup()->interactable());
}

TEST_F(WindCtrlTest, AWindowUncoveredBeforeItsLurkFadeEndsStaysShown) {
  ProbeWind* a = Open("A");
  ProbeWind* b = MakeWindow("B", R"("lurkList": ["A"])");
  Show(b);
  scene.driver.AdvanceSeconds(0.1f);
  b->HideType(0);
  // Long enough for both the interrupted fade-out and the new fade-in to end; a leftover fade-out
  // would switch A off in that time.
  scene.driver.AdvanceSeconds(kEffect * 2);
  EXPECT_TRUE(a->gameObject().activeSelf());
  EXPECT_EQ(Alpha(a), 1);
  EXPECT_EQ(a->lurkNum(), 0);
}

}  // namespace
