/*
 * Opens the result window straight in a UI test scene with a chosen star count, without playing a
 * level. Each window test sets the saved level, opens the window, moves the simulated clock past
 * its pop-ups and taps a way out, then compares the saved data, the notifications sent and the
 * analytics. Stars are checked as a difference from the balance read before the window opens. The
 * last test builds a bare multiplier bar and checks the mapping from marker position to multiplier
 * that the video test relies on.
 */
#include "modules/fight/main/restult_window.h"

#include <gtest/gtest.h>

#include "compui/qo_arts.h"
#include "compui/qo_prog.h"
#include "engine/platform/key_value_store.h"
#include "engine/render/camera.h"
#include "engine/ui/skin_animation.h"
#include "engine/ui/text.h"
#include "modules/common/award_window.h"
#include "modules/fight/main/slot.h"
#include "modules/fight/main/unlock_prev.h"
#include "modules/fight/main/unlock_window.h"
#include "modules/fight/main/window_fixture.h"

namespace {

using gamedata::DB;
using glint_test::WindowTest;
using namespace modules::fight::main;
using namespace modules::common;

class RestultWindowTest : public WindowTest {
 protected:
  // The level is written to the store before DB::Init, so that the saved data the window reads
  // starts from it.
  void AtLevel(int level) {
    scene.driver.runtime().Get<engine::KeyValueStore>().SetInt(gamedata::DBComm::_saveKeys_Levs, level);
    DB::Init(scene.driver.runtime());
  }
  // Null when no window is open and also when the top one is of another type, so a pop-up lying
  // over the result window makes Top<RestultWindow> null.
  template <class T>
  T* Top() const {
    auto windows = scene.Windows()->windows();
    return windows.empty() ? nullptr : dynamic_cast<T*>(windows.back());
  }
};

TEST_F(RestultWindowTest, AWinAdvancesTheLevelOnceAndCreditsTheStarsOnLeaving) {
  struct Case {
    int level;
    bool unlock;  // the level unlocks models
    bool chest;   // the chest bar fills
    const char* leave;
  };
  // The four rows cover each pairing of unlock and chest, so the expected aniNums are 1, 2, 0 and
  // 1.
  const Case cases[] = {{3, true, false, "btnHome"},
                        {5, true, true, "btnNext"},
                        {6, false, false, "btnNext"},
                        {70, false, true, "btnHome"}};
  for (const Case& c : cases) {
    AtLevel(c.level);
    const int stars = DB::star->Star();
    // Emptied for each case because the check after leaving compares the whole list, which also
    // proves that just one notification was sent.
    sent.clear();
    RestultWindow* wind = Open<RestultWindow>(RestultWindow::PATH, 7);
    EXPECT_EQ(wind->aniNums(), int(c.unlock) + int(c.chest)) << c.level;
    EXPECT_EQ(wind->artStar()->data(), std::vector<std::string>{"7"}) << "on the digit strip";
    EXPECT_TRUE(wind->slot()->running());
    scene.driver.AdvanceSeconds(1.2f);
    if (c.unlock) {
      UnlockWindow* unlock = Top<UnlockWindow>();
      ASSERT_NE(unlock, nullptr) << c.level;
      EXPECT_EQ(DB::comm->Levs(), c.level) << "the level waits for the unlock window";
      UnlockPrev* prev = unlock->preview();
      EXPECT_TRUE(prev->inited());
      EXPECT_EQ(prev->list().size(), cfgs::LocksCfgs::Get(c.level)->Term().size());
      EXPECT_EQ(prev->gameObject().parent(), scene.root3D) << "the preview is on the 3D layer";
      // A mask with a single bit set: this camera draws the preview's own layer and nothing else.
      EXPECT_EQ(prev->camera()->cullingMask(), 1u << UnlockPrev::LAYER);
      EXPECT_TRUE(prev->camera()->overUi());
      // The first model turns 0.3 degrees a frame about the vertical.
      engine::Transform& model = prev->list().front()->transform();
      const glm::quat before = model.rotation();
      scene.driver.Advance(10);
      // Multiplying by the inverse of the earlier rotation leaves just the turn made since,
      // whatever the model's starting pose; ten frames of 0.3 degrees give 3.
      EXPECT_NEAR(glm::degrees(glm::angle(model.rotation() * glm::inverse(before))), 3.0f, 0.01f);
      Tap(unlock->sure());
      scene.driver.AdvanceSeconds(0.3f);
    }
    // With an unlock the level moves on only after that window is closed; without one it has
    // already moved on during the 1.2 s wait.
    EXPECT_EQ(DB::comm->Levs(), c.level + 1) << c.level;
    // The chest comes after the unlock window, so level 5 goes through both in turn.
    if (c.chest) {
      scene.driver.AdvanceSeconds(1.4f);
      AwardWindow* award = Top<AwardWindow>();
      ASSERT_NE(award, nullptr) << c.level << ": a level chest";
      EXPECT_EQ(award->chest()->skin(), AwardWindow::SKIN_LEVS);
      Tap("btnSure", &award->gameObject());
      scene.driver.AdvanceSeconds(0.3f);
    }
    ASSERT_EQ(Top<RestultWindow>(), wind) << c.level;
    EXPECT_EQ(wind->prgBoxs()->nows(), static_cast<float>(DB::comm->GetBoxs().first))
        << c.level << ": the chest bar shows the new level's progress";
    const int power = DB::time->GetPower();
    Tap(c.leave, &wind->gameObject());
    scene.driver.AdvanceSeconds(0.3f);
    EXPECT_EQ(DB::star->Star() - stars, 7) << c.level;
    EXPECT_EQ(DB::time->GetPower(), power) << "next adds one and the restart charges it";
    EXPECT_EQ(DB::comm->Levs(), c.level + 1);
    const bool next = std::string_view(c.leave) == "btnNext";
    EXPECT_EQ(sent, std::vector<std::string>{next ? "FIGHT_REDO" : "FIGHT_BACK_HOME"});
    std::vector<std::string> events = Analytics();
    if (next) {
      // The event carries the level just won, not the one now saved: leaving level 5 reports 5
      // while Levs() is already 6.
      EXPECT_EQ(events.back(), "xiayiguan" + std::to_string(c.level) + "  ");
    }
    EXPECT_TRUE(scene.Windows()->windows().empty());
  }
}

TEST_F(RestultWindowTest, AWatchedVideoMultipliesTheStarsAndGoesOnASkippedOneDoesNot) {
  for (Mode mode : {Mode::kSkip, Mode::kWatch}) {
    // Set again on each pass, because leaving the window in the skip pass has moved the saved
    // level on.
    AtLevel(6);
    UseHost(mode);
    sent.clear();
    const int stars = DB::star->Star();
    RestultWindow* wind = Open<RestultWindow>(RestultWindow::PATH, 3);
    scene.driver.AdvanceSeconds(1.3f);
    scene.driver.Advance(7);
    Tap("btnADAD", &wind->gameObject());
    EXPECT_FALSE(wind->slot()->running()) << "the marker froze";
    // Read from the window instead of fixed in the test, so the check holds wherever the marker
    // stopped; the next line ties it to the marker's position.
    const int mult = wind->numsMutl();
    EXPECT_EQ(mult, wind->slot()->MultAt(wind->slot()->mark()->localPosition().x));
    const float frozen = wind->slot()->mark()->localPosition().x;
    AwaitVideo();
    EXPECT_EQ(wind->slot()->mark()->localPosition().x, frozen) << "the marker stays where it froze";
    if (mode == Mode::kSkip) {
      EXPECT_TRUE(IsOpen(wind));
      EXPECT_EQ(wind->numsStar(), 3);
      Tap("btnNext", &wind->gameObject());
      scene.driver.AdvanceSeconds(0.3f);
      EXPECT_EQ(DB::star->Star() - stars, 3);
      continue;
    }
    scene.driver.AdvanceSeconds(1.5f);
    EXPECT_EQ(sent, std::vector<std::string>{"FIGHT_REDO"}) << "the multiplied result goes on by itself";
    EXPECT_EQ(DB::star->Star() - stars, 3 * mult);
    std::vector<std::string> events = Analytics();
    ASSERT_GE(events.size(), 2u);
    // The reward is reported before the move to the next level, so it is the last event but one;
    // the size check above keeps this index in range.
    EXPECT_EQ(events[events.size() - 2], "jianglifanbei6 key value");
    EXPECT_EQ(events.back(), "xiayiguan6  ");
  }
}

TEST(SlotZones, TheMultiplierFollowsTheMarkersDistanceFromTheCentre) {
  glint_test::ToolkitScene scene;
  engine::GameObject* bar = scene.Build(R"({"name": "bar", "rectTransform": {"sizeDelta": [600, 84]},
      "components": [{"type": "Slot"}],
      "children": [{"name": "imgMark", "rectTransform": {"sizeDelta": [44, 64], "anchoredPosition": [0, 50]}}]})",
                                        scene.rootUI);
  Slot* slot = bar->GetComponent<Slot>();
  struct Case {
    float fraction;  // of the half width
    int mult;
  };
  // The bar is 600 wide, so a fraction is taken of 300: 0.079 is x = 23.7 and still pays 5, 0.08
  // is x = 24 and pays 4. The pairs sit on both sides of each zone edge; 1.05 lies past the end
  // and keeps the lowest multiplier, and -0.1 shows that the side does not matter.
  for (Case c : {Case{0, 5}, Case{0.079f, 5}, Case{0.08f, 4}, Case{0.1f, 4}, Case{0.279f, 4}, Case{0.28f, 3},
                 Case{0.519f, 3}, Case{0.52f, 2}, Case{1, 2}, Case{1.05f, 2}, Case{-0.1f, 4}}) {
    EXPECT_EQ(slot->MultAt(c.fraction * 300), c.mult) << c.fraction;
  }
  int last = 0;
  slot->Re();
  slot->Do(qoro::Delegate<void(int)>([&](int mult) { last = mult; }));
  float far = 0;
  for (int i = 0; i < 120; ++i) {
    scene.driver.Advance(1);
    far = std::max(far, std::abs(slot->mark()->localPosition().x));
    // The callback has to report the multiplier for the place where the marker stands after this
    // frame, not for the one before.
    EXPECT_EQ(last, slot->MultAt(slot->mark()->localPosition().x));
  }
  EXPECT_GE(far, 300) << "the marker reaches both ends";
  // The marker may overshoot an end by at most a tenth of the bar's width, which puts the limit at
  // 360.
  EXPECT_LE(far, 300 + 600 * 0.1f);
  EXPECT_EQ(slot->mark()->localPosition().y, 50);
}

}  // namespace
