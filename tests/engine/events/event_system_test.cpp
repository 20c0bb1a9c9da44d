/*
 * Checks how queued pointer and back-key input becomes enter, exit, press, click and drag calls on
 * objects. Two grid raycasters stand in for UI and world picking, and listeners on objects a and b
 * write "name:event" lines to one shared journal, so a single comparison checks both the targets
 * and their order. Pointer and key calls on the driver queue input that the next Advance delivers,
 * while Tap needs no separate Advance. Hover carries over between steps, which is why a second
 * press on the same object brings no new enter.
 */
#include "engine/events/event_system.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/headless_driver.h"

namespace {

using engine::GameObject;
using engine::PointerEventData;

// Hits whichever object was placed in the screen cell under the point (100 px cells).
struct GridRaycaster : engine::Raycaster {
  int order = 0;
  std::map<std::pair<int, int>, engine::Ref<GameObject>> cells;
  int RaycastOrder() const override { return order; }
  std::optional<engine::RaycastHit> Raycast(glm::vec2 p) override {
    // Integer division picks the cell, so (105, 50) falls in {1, 0}.
    auto it = cells.find({static_cast<int>(p.x) / 100, static_cast<int>(p.y) / 100});
    // The Ref reads as empty once its object is destroyed, so a destroyed target counts as a miss.
    if (it == cells.end() || !it->second) return std::nullopt;
    return engine::RaycastHit{it->second, 1.0f, {p.x, p.y, 0}};
  }
};

class Listener : public engine::Component,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
 public:
  explicit Listener(std::vector<std::string>* journal) : journal_(journal) {}
  void OnPointerEnter(const PointerEventData&) override { Note("enter"); }
  void OnPointerExit(const PointerEventData&) override { Note("exit"); }
  void OnPointerDown(const PointerEventData&) override { Note("down"); }
  void OnPointerUp(const PointerEventData&) override { Note("up"); }
  void OnPointerClick(const PointerEventData&) override { Note("click"); }
  void OnBeginDrag(const PointerEventData&) override { Note("begin"); }
  void OnDrag(const PointerEventData&) override { Note("drag"); }
  void OnEndDrag(const PointerEventData&) override { Note("end"); }

 private:
  void Note(const char* what) { journal_->push_back(name() + ":" + what); }
  std::vector<std::string>* journal_;
};

struct EventSystemTest : ::testing::Test {
  // Declared before the driver so that it outlives the scene, whose listeners hold a pointer to
  // it.
  std::vector<std::string> journal;
  engine::HeadlessDriver driver;
  engine::EventSystem& events = driver.runtime().Get<engine::EventSystem>();
  GridRaycaster ui, world;
  GameObject* a = nullptr;
  GameObject* b = nullptr;

  void SetUp() override {
    // The world raycaster gets the higher order yet is added first, so the tests show that order
    // decides who is asked first, not the sequence of adding.
    world.order = 100;
    events.AddRaycaster(&world);
    events.AddRaycaster(&ui);
    a = driver.scene().CreateObject("a");
    a->AddComponent<Listener>(&journal);
    b = driver.scene().CreateObject("b");
    b->AddComponent<Listener>(&journal);
  }
};

TEST_F(EventSystemTest, ClickIsAPressAndReleaseOnTheSameTarget) {
  ui.cells[{0, 0}] = a;
  ui.cells[{1, 0}] = b;
  driver.Tap({50, 50});
  EXPECT_EQ(journal, (std::vector<std::string>{"a:enter", "a:down", "a:up", "a:click"}));

  journal.clear();
  driver.PointerDown({50, 50});
  driver.Advance(1);
  driver.PointerMove({105, 50});  // 55 px: past the drag threshold
  driver.PointerUp({150, 50});
  driver.Advance(1);
  // The drag, the release and the end of the drag stay with a, where the press began, although the
  // pointer is now over b. There is no click.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"a:down", "a:exit", "b:enter", "a:begin", "a:drag", "a:up", "a:end"}));
}

TEST_F(EventSystemTest, ReleaseElsewhereWithoutDragGivesNoClick) {
  ui.cells[{0, 0}] = a;
  ui.cells[{1, 0}] = b;
  // Set above the 100 px travelled, so the missing click comes from the change of target and not
  // from a drag.
  events.SetDragThreshold(1000);
  driver.PointerDown({50, 50});
  driver.PointerUp({150, 50});
  driver.Advance(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:enter", "a:down", "a:up"}));
}

TEST_F(EventSystemTest, OtherButtonsPressAndDragButNeverClick) {
  using engine::PointerButton;
  ui.cells[{0, 0}] = a;
  driver.PointerDown({50, 50}, PointerButton::kSecondary);
  driver.PointerUp({50, 50}, PointerButton::kSecondary);
  driver.Advance(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:enter", "a:down", "a:up"}));

  // During a primary press another button changes nothing; the primary release still clicks.
  journal.clear();
  driver.PointerDown({50, 50});
  driver.PointerDown({50, 50}, PointerButton::kMiddle);
  driver.PointerUp({50, 50}, PointerButton::kMiddle);
  driver.PointerUp({50, 50});
  driver.Advance(1);
  // No enter, since the pointer never left a, and the middle button adds no lines of its own.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:down", "a:up", "a:click"}));
}

// The child has no listener, so its events go up to a. In cell {0, 0} the UI hit hides b, which
// the world raycaster has there too; in {1, 0} only the world raycaster hits, so b gets the second
// tap.
TEST_F(EventSystemTest, EarlierRaycastersCoverLaterOnesAndEventsBubbleToAncestors) {
  GameObject* child = a->CreateChild("plain child");
  ui.cells[{0, 0}] = child;
  world.cells[{0, 0}] = b;
  world.cells[{1, 0}] = b;
  driver.Tap({50, 50});
  driver.Tap({150, 50});
  EXPECT_EQ(journal, (std::vector<std::string>{"a:enter", "a:down", "a:up", "a:click", "a:exit", "b:enter",
                                               "b:down", "b:up", "b:click"}));
}

TEST_F(EventSystemTest, SwitchedOffItDropsInputAndForgetsThePress) {
  ui.cells[{0, 0}] = a;
  driver.PointerDown({50, 50});
  driver.Advance(1);
  events.SetEnabled(false);
  driver.PointerUp({50, 50});
  driver.Advance(1);
  events.SetEnabled(true);
  // The press was forgotten when the system was switched off, so this release has nothing to
  // match. Had it been kept, a:up and a:click would follow.
  driver.PointerUp({50, 50});
  driver.Advance(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:enter", "a:down"}));
}

TEST_F(EventSystemTest, DisabledHandlersAndDestroyedTargetsAreSkipped) {
  ui.cells[{0, 0}] = a;
  a->GetComponent<Listener>()->SetEnabled(false);
  driver.Tap({50, 50});
  EXPECT_TRUE(journal.empty());

  ui.cells[{1, 0}] = b;
  driver.PointerDown({150, 50});
  driver.Advance(1);
  // Destroyed between press and release: the release then finds no target and writes neither up
  // nor click.
  engine::Destroy(b);
  driver.Advance(1);
  driver.PointerUp({150, 50});
  driver.Advance(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"b:enter", "b:down"}));
}

TEST_F(EventSystemTest, BackKeyReachesListenersInOrderAndSetsTheFrameFlag) {
  std::vector<int> order;
  events.AddBackKeyListener([&] { order.push_back(1); });
  // The returned id is what removes this listener later; the first one stays and gets the second
  // key press.
  int second = events.AddBackKeyListener([&] { order.push_back(2); });
  driver.BackKey();
  driver.Advance(1);
  events.RemoveBackKeyListener(second);
  driver.BackKey();
  driver.Advance(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 1}));
  // Read after Advance has returned, when the flag has already been cleared.
  EXPECT_FALSE(events.backKeyPressed()) << "the flag lasts one frame";
}

TEST_F(EventSystemTest, ABackKeyOverrideTakesTheKeyFromTheListenersUntilCleared) {
  std::vector<int> order;
  events.AddBackKeyListener([&] { order.push_back(1); });
  events.SetBackKeyOverride([&] { order.push_back(9); });
  driver.BackKey();
  driver.Advance(1);
  EXPECT_EQ(order, (std::vector<int>{9}));
  // Null clears the override. The listener stayed registered all along, so it gets the next key
  // without being added again.
  events.SetBackKeyOverride(nullptr);
  driver.BackKey();
  driver.Advance(1);
  EXPECT_EQ(order, (std::vector<int>{9, 1}));
}

}  // namespace
