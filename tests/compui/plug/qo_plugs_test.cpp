/*
 * Exercises the button, toggle and grid plugs on objects in a live test scene. The scene builds an
 * object, mostly from JSON, and its set-up hands the plugs to the component they sit on. Simulated
 * taps then change state that the tests read back from the plug, from child objects or from a
 * journal. The badge and toggle plugs come with their templates, while the grid plug is added
 * after set-up and registered by hand. The grid tests share a fixture whose callbacks write the
 * journal, so the order of the callbacks is checked too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compui/plug/qo_dot_plug.h"
#include "compui/plug/qo_grid_select_item_plug.h"
#include "compui/plug/qo_loc_plug.h"
#include "compui/plug/qo_tabs_move_plug.h"
#include "compui/qo_btns.h"
#include "compui/qo_grid.h"
#include "compui/qo_tabs.h"
#include "compui/toolkit_scene.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

using qoro::compui::QoBtns;
using qoro::compui::QoGrid;
using qoro::compui::QoTabs;
using namespace qoro::compui::plug;

// A button carrying a dot (with a count) and a lock badge.
constexpr const char* kBadged = R"({
  "name": "btn", "rectTransform": {"sizeDelta": [200, 80]},
  "components": [{"type": "Image"}, {"type": "Button"}, {"type": "QoBtns", "fields": {"_voice": false}},
                 {"type": "QoDotPlug"}, {"type": "QoLocPlug"}],
  "children": [
    {"name": "imgDots", "rectTransform": {"sizeDelta": [28, 28], "anchoredPosition": [90, 30]},
     "components": [{"type": "Image", "fields": {"raycastTarget": false}}],
     "children": [{"name": "txtComp", "rectTransform": {}, "components": [{"type": "Text", "fields": {"text": "1"}}]}]},
    {"name": "imgLock", "active": false, "rectTransform": {"sizeDelta": [48, 48]},
     "components": [{"type": "Image", "fields": {"raycastTarget": false}}],
     "children": [{"name": "txtComp", "rectTransform": {}, "components": [{"type": "Text"}]}]}
  ]
})";

// Reads the label of a badge. Nothing is checked for null, so the badge must have a direct
// "txtComp" child that carries a Text.
std::string TextOf(engine::GameObject* badge) {
  return badge->FindChild("txtComp")->GetComponent<engine::Text>()->text();
}

TEST(DotAndLockPlugs, RegisteredAtSetUpAndShowTheirStates) {
  glint_test::ToolkitScene scene;
  engine::GameObject* root = scene.Build(kBadged, scene.Layer("mains"));
  auto* button = root->GetComponent<QoBtns>();
  // GetPlug returns the general plug type. The cast gives null both for an unregistered name and
  // for a plug of another class, and the assertions below stop the test before either pointer is
  // used.
  auto* dot = dynamic_cast<QoDotPlug*>(button->GetPlug(QoDotPlug::NAME));
  auto* lock = dynamic_cast<QoLocPlug*>(button->GetPlug(QoLocPlug::NAME));
  ASSERT_NE(dot, nullptr);
  ASSERT_NE(lock, nullptr);
  engine::GameObject* dots = root->FindChild("imgDots");

  // The template leaves "imgDots" active, and the dot counts as shown before any SetMark call.
  EXPECT_TRUE(dot->shown());
  scene.Tap(root);
  EXPECT_FALSE(dot->shown()) << "the first click hides the dot";
  dot->SetMark(true, "3");
  EXPECT_TRUE(dot->shown());
  EXPECT_EQ(TextOf(dots), "3");
  // Without a text the old one stays: the badge is hidden but its label still reads "3".
  dot->SetMark(false, std::nullopt);
  EXPECT_FALSE(dot->shown());
  EXPECT_EQ(TextOf(dots), "3");

  // By default a tap hides the dot, as seen above. It survives the next tap only if REM_NONE took
  // effect and the STYLE_NONE call after it did not bring the hiding back.
  dot->SetRem(QoDotPlug::REM_NONE);
  dot->SetRem(QoBtns::STYLE_NONE);
  dot->SetMark(true, std::nullopt);
  scene.Tap(root);
  EXPECT_TRUE(dot->shown()) << "REM_NONE keeps the dot";
  // Hiding on click is switched on again first, so that the removal of the plug is the one reason
  // left for the dot to survive the tap.
  dot->SetRem(QoDotPlug::REM_AUTO);
  button->DegPlug(QoDotPlug::NAME);
  scene.Tap(root);
  EXPECT_TRUE(dot->shown()) << "a removed plug no longer listens";

  lock->SetLock(true, "Lv 5");
  EXPECT_TRUE(lock->shown());
  EXPECT_EQ(TextOf(root->FindChild("imgLock")), "Lv 5");
  // State and text can be passed separately. The null state comes with a new text, the nullopt
  // text with a new state, and the lock ends hidden while its label reads "Lv 6".
  lock->SetLock(nullptr, "Lv 6");
  lock->SetLock(false, std::nullopt);
  EXPECT_FALSE(lock->shown());
  EXPECT_EQ(TextOf(root->FindChild("imgLock")), "Lv 6");
}

TEST(DotAndLockPlugs, MisplacedPlugsAreLoggedAndInert) {
  glint_test::ToolkitScene scene;
  // Must exist before the objects are built, because the messages are logged during their set-up.
  engine::LogCapture capture;
  engine::GameObject* label = scene.Build(R"({"name": "label", "rectTransform": {},
      "components": [{"type": "QoTextComp"}, {"type": "QoDotPlug"}]})");
  engine::GameObject* bare = scene.Build(R"({"name": "bare", "rectTransform": {},
      "components": [{"type": "Image"}, {"type": "Button"}, {"type": "QoBtns"}, {"type": "QoLocPlug"}]})");
  EXPECT_TRUE(capture.Contains("QoDotPlug on 'label' needs a button"));
  EXPECT_TRUE(capture.Contains("QoLocPlug on 'bare': no child 'imgLock'"));
  // Calls on a plug that found no button or no badge child must do nothing rather than crash; the
  // lock also stays not shown after SetLock(true).
  label->GetComponent<QoDotPlug>()->SetMark(true, "2");
  bare->GetComponent<QoLocPlug>()->SetLock(true, "x");
  EXPECT_FALSE(bare->GetComponent<QoLocPlug>()->shown());
}

// A toggle whose knob slides from x -30 (off) to 30 (on) while its label swaps sides.
constexpr const char* kSwitch = R"({
  "name": "switch", "rectTransform": {"sizeDelta": [128, 64]},
  "components": [{"type": "Image"}, {"type": "Button"}, {"type": "QoTabs", "fields": {"_type": "MORE", "_voice": false}},
                 {"type": "QoTabsMovePlug", "fields": {"targPosL": [-30, 0, 0], "targPosR": [30, 0, 0],
                  "textPosL": [-20, 0, 0], "textPosR": [20, 0, 0], "textStrL": "switch_on", "textStrR": "switch_off"}}],
  "children": [
    {"name": "imgBars", "rectTransform": {"sizeDelta": [60, 60]}, "components": [{"type": "Image", "fields": {"raycastTarget": false}}]},
    {"name": "txtComp", "rectTransform": {"sizeDelta": [80, 40]}, "components": [{"type": "Text"}]}
  ]
})";

// Knob and label sit on opposite sides. Off puts the knob at targPosL (-30) and the label at
// textPosR (20) with textStrR, aligned left; on puts the knob at targPosR (30) and the label at
// textPosL (-20) with textStrL, aligned right.
TEST(TabsMovePlug, TheKnobSlidesAndTheLabelSwapsAtOnce) {
  glint_test::ToolkitScene scene;
  engine::GameObject* root = scene.Build(kSwitch, scene.Layer("mains"));
  // A reference to the live transform, so the later reads see the knob move.
  engine::Transform& knob = root->FindChild("imgBars")->transform();
  auto* label = root->FindChild("txtComp")->GetComponent<engine::Text>();
  EXPECT_FLOAT_EQ(knob.localPosition().x, -30) << "placed at once at set-up";
  EXPECT_EQ(label->text(), "switch_off");
  EXPECT_EQ(label->horizontalAlign(), engine::HorizontalAlign::kLeft);
  EXPECT_FLOAT_EQ(label->transform().localPosition().x, 20);

  scene.Tap(root);
  EXPECT_TRUE(root->GetComponent<QoTabs>()->selected());
  EXPECT_EQ(label->text(), "switch_on");
  EXPECT_EQ(label->horizontalAlign(), engine::HorizontalAlign::kRight);
  EXPECT_FLOAT_EQ(label->transform().localPosition().x, -20);
  // The label has already changed by now, but the knob must be strictly between its ends after
  // Advance(3) and exactly at 30 after five more, which tells a slide from a jump.
  scene.driver.Advance(3);
  EXPECT_GT(knob.localPosition().x, -30);
  EXPECT_LT(knob.localPosition().x, 30);
  scene.driver.Advance(5);
  EXPECT_FLOAT_EQ(knob.localPosition().x, 30) << "there within 0.1 s";
}

// Three 100-wide tiles side by side in a 400-wide grid with a face of its own.
class SelectPlugTest : public ::testing::Test {
 protected:
  // Order matters here: the item callbacks are set before SetDataForNow(3) asks for tiles, and the
  // plug is registered explicitly because it joins a grid that is already set up.
  SelectPlugTest() {
    grid = scene
               .Build(R"({"name": "grid", "rectTransform": {"pivot": [0, 1], "sizeDelta": [400, 100]},
                 "components": [{"type": "Image"}, {"type": "QoGrid", "fields": {"_lens": 3}}]})",
                      scene.Layer("mains"))
               ->GetComponent<QoGrid>();
    grid->SetItemStyle(
        [this] {
          engine::GameObject* tile = scene.Layer("mains")->CreateChild("tile", true);
          tile->rectTransform()->SetPivot({0, 0});
          tile->rectTransform()->SetSizeDelta({100, 100});
          // The image gives the tile a graphic that a tap can hit.
          tile->AddComponent<engine::Image>();
          return tile->rectTransform();
        },
        [](QoGrid::Item* item, int index) {
          // Names follow the data index, so index 2 gives "t2" and a negative index gives "t-".
          // The journal entries are built from these names.
          item->gameObject().SetName(index >= 0 ? "t" + std::to_string(index) : "t-");
        });
    grid->SetDataForNow(3);
    // The item is null when the selection is cleared, which is written as "select none". The
    // second callback has no such guard and relies on getting a real item.
    plug = grid->gameObject().AddComponent<QoGridSelectItemPlug>(
        [this](engine::GameObject* item) { journal.push_back("select " + (item ? item->name() : "none")); },
        [this](engine::GameObject* item, bool on) {
          journal.push_back(item->name() + (on ? " on" : " off"));
        },
        QoGridSelectItemPlugEnum::TYPE_ONCE, true);
    grid->RegPlug(plug);
  }
  // Looks the tile up in the grid's current list without a range check, so i must be below the
  // number of tiles now shown.
  engine::GameObject* Tile(int i) const {
    return &grid->LisItem()[static_cast<std::size_t>(i)]->gameObject();
  }

  glint_test::ToolkitScene scene;
  // Grid and plug are owned by objects in the scene; these are plain pointers into it.
  QoGrid* grid;
  QoGridSelectItemPlug* plug;
  std::vector<std::string> journal;
};

TEST_F(SelectPlugTest, ClicksSelectItemsAndTheOldOneIsToldFirst) {
  scene.Tap(Tile(0));
  scene.Tap(Tile(1));
  EXPECT_EQ(plug->selectedItem(), Tile(1));
  EXPECT_EQ(plug->previousItem(), Tile(0));
  // The grid's empty right end clears the selection (autoNull).
  glm::vec2 corner = glint_test::ToolkitScene::Centre(&grid->gameObject());
  // The point 150 units right of the grid's centre is at x 350 of 400, past the third tile, which
  // ends at 300.
  scene.driver.Tap(corner + glm::vec2(150 * 0.6f, 0));
  // The tile losing the selection is reported before the new choice. A tapped tile gets no " on"
  // entry, just its "select" one.
  EXPECT_EQ(journal, (std::vector<std::string>{"select t0", "t0 off", "select t1", "t1 off", "select none"}));
  EXPECT_EQ(plug->selectedItem(), nullptr);
}

TEST_F(SelectPlugTest, ItemsLeavingTheGridLeaveTheSelection) {
  scene.Tap(Tile(0));
  scene.Tap(Tile(2));
  // Taken while the grid still has three tiles, since Tile(2) would be out of range after the
  // shrink.
  engine::GameObject* third = Tile(2);
  journal.clear();
  grid->SetDataForNow(2);  // the selected third tile goes to the pool
  // The entry says "t2 off", so the tile still bears its old name when the plug lets it go.
  EXPECT_EQ(journal, (std::vector<std::string>{"t2 off", "select none"}));
  EXPECT_EQ(plug->selectedItem(), nullptr);
  EXPECT_EQ(plug->previousItem(), third) << "the cleared selection is the previous one";

  grid->DegPlug(QoGridSelectItemPlug::NAME);
  scene.driver.Advance(1);
  // Cleared after the plug is removed, so that just the tap below could add an entry.
  journal.clear();
  scene.Tap(Tile(1));
  EXPECT_TRUE(journal.empty());
}

}  // namespace
