/*
 * Tests the base component's life cycle and the helpers for size and position. A component first
 * gathers its parts in InitGet, then runs InitSet once the children it waits for have finished,
 * and after that receives the plugs on its object. The life-cycle tests record these steps in a
 * shared journal through two small subclasses, so whole call orders can be compared. The remaining
 * tests cover resizing, axis swapping and measured widths with plain numbers.
 */
#include "compui/qo_comp_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compui/plug/qo_plug.h"
#include "compui/qo_comp_extends.h"
#include "compui/toolkit_scene.h"
#include "compui/ui_extends.h"
#include "compui/xy_property.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"

namespace {

using qoro::compui::QoCompExtends;
using qoro::compui::QoCompUI;
using qoro::compui::UIExtends;
using qoro::compui::XYProperty;
using qoro::compui::plug::QoPlug;
using Journal = std::vector<std::string>;

// Writes its two set-up phases to a journal; InitGet waits for the named children
// ("-" stands for a missing part, passed as null).
class Probe : public QoCompUI {
 public:
  Probe(Journal* journal, std::vector<std::string> waits = {})
      : journal_(journal), waits_(std::move(waits)) {}

 protected:
  void InitGet() override {
    journal_->push_back(gameObject().name() + " get");
    std::vector<QoCompUI*> parts;
    for (const std::string& name : waits_) {
      // Null is passed on for "-" and for a name without a child, and a child without a Probe
      // gives null as well.
      engine::GameObject* child = name == "-" ? nullptr : gameObject().FindChild(name);
      parts.push_back(child != nullptr ? child->GetComponent<Probe>() : nullptr);
    }
    // The parts are announced before the base InitGet runs, which goes on to InitSet at once if
    // there is nothing to wait for.
    WaitChild(parts);
    QoCompUI::InitGet();
  }
  void InitSet() override {
    journal_->push_back(gameObject().name() + " set");
    QoCompUI::InitSet();
  }

 private:
  Journal* journal_;
  std::vector<std::string> waits_;
};

// The name is the key a plug is registered under, while the tag tells two plugs of the same name
// apart in the journal.
class TaggedPlug : public QoPlug {
 public:
  TaggedPlug(std::string name, std::string tag, Journal* journal)
      : QoPlug(std::move(name)), tag_(std::move(tag)), journal_(journal) {}
  void SetComp(QoCompUI* comp) override { journal_->push_back(tag_ + " given " + comp->gameObject().name()); }
  void dispose() override { journal_->push_back(tag_ + " disposed"); }

 private:
  std::string tag_;
  Journal* journal_;
};

class CompUITest : public ::testing::Test {
 protected:
  glint_test::ToolkitScene scene;
  Journal journal;
};

TEST_F(CompUITest, AParentSetsUpOnceItsLastWaitedChildHasFinished) {
  auto parent = engine::GameObject::Create("parent", true);
  // The tree is completed outside the scene, so no set-up step runs before all three children are
  // in place. The null part must not be counted, or the parent would wait forever.
  parent->AddComponent<Probe>(&journal, std::vector<std::string>{"a", "-", "c"});
  for (const char* name : {"a", "b", "c"}) parent->CreateChild(name, true)->AddComponent<Probe>(&journal);
  scene.driver.scene().Adopt(std::move(parent), scene.rootUI);

  // Children with nothing to wait for set up inside their own creation hook; the parent is
  // told by the second real child, in that child's call. "b" is not waited for.
  EXPECT_EQ(journal,
            (Journal{"parent get", "a get", "a set", "b get", "b set", "c get", "c set", "parent set"}));
}

TEST_F(CompUITest, AParentWaitsForAChildThatIsNotCreatedYet) {
  auto parent = engine::GameObject::Create("parent", true);
  parent->AddComponent<Probe>(&journal, std::vector<std::string>{"late"});
  engine::GameObject* late = parent->CreateChild("late", true);
  late->AddComponent<Probe>(&journal);
  // An inactive child gets no creation hook when the tree is adopted, so its set-up does not
  // start.
  late->SetActive(false);
  scene.driver.scene().Adopt(std::move(parent), scene.rootUI);
  // Passing time alone must not end the wait.
  scene.driver.Advance(3);
  EXPECT_EQ(journal, (Journal{"parent get"}));

  // The child's set-up and then the parent's finish inside this call, as the journal is read with
  // no Advance in between.
  late->SetActive(true);
  EXPECT_EQ(journal, (Journal{"parent get", "late get", "late set", "parent set"}));
}

TEST_F(CompUITest, PlugsOnTheObjectAreRegisteredByNameTheLaterWinning) {
  auto object = engine::GameObject::Create("comp", true);
  object->AddComponent<TaggedPlug>("Dots", "first", &journal);
  object->AddComponent<TaggedPlug>("Dots", "second", &journal);
  object->AddComponent<TaggedPlug>("Lock", "lock", &journal);
  auto* comp = object->AddComponent<Probe>(&journal);
  engine::GameObject* made = scene.driver.scene().Adopt(std::move(object), scene.rootUI);
  auto plugs = made->GetComponents<TaggedPlug>();

  // All three plugs are given the component, in the order they were added and after its InitSet.
  // Sharing a name affects just the lookup, where the second "Dots" replaces the first.
  EXPECT_EQ(journal,
            (Journal{"comp get", "comp set", "first given comp", "second given comp", "lock given comp"}));
  EXPECT_EQ(comp->GetPlug("Dots"), plugs[1]);
  EXPECT_EQ(comp->GetPlug("Lock"), plugs[2]);

  journal.clear();
  comp->DegPlug("Dots");
  // Removing the name disposes of the registered plug alone. The replaced one is neither disposed
  // of nor brought back, so the lookups below find nothing.
  EXPECT_EQ(journal, (Journal{"second disposed"}));
  engine::LogCapture log;
  EXPECT_EQ(comp->GetPlug("Dots"), nullptr);
  comp->DegPlug("Dots");
  // One error from GetPlug and one from the second DegPlug.
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "no plug named Dots"), 2);
}

TEST_F(CompUITest, SetSizeUsesTheCurrentAnchorsAndTellsListeners) {
  auto object = engine::GameObject::Create("bar", true);
  auto* comp = object->AddComponent<Probe>(&journal);
  engine::RectTransform* rect = object->rectTransform();
  rect->SetAnchorMin({0, 0.5f});
  rect->SetAnchorMax({1, 0.5f});
  scene.driver.scene().Adopt(std::move(object), scene.rootUI);
  int told = 0;
  // A wrong sender would add 100, so a total of 1 proves a single call with the right component.
  comp->EvtResize.Add([&](QoCompUI* resized) { told += resized == comp ? 1 : 100; });

  comp->SetSize(200, 80);
  // The anchors span the parent's width of 750, so a width of 200 is stored as -550. Vertically
  // they coincide, and 80 is stored as it is.
  EXPECT_EQ(rect->sizeDelta(), glm::vec2(200 - 750, 80))
      << "stretched sideways: the difference to the parent";
  EXPECT_EQ(rect->rect().width, 200);
  EXPECT_EQ(told, 1);
}

TEST(XYProperty, OtherTypesSwapTheAxes) {
  glint_test::ToolkitScene scene;
  engine::GameObject* node = scene.rootUI->CreateChild("node", true);
  node->rectTransform()->SetSizeDelta({40, 90});
  node->transform().SetLocalPosition({3, 5, 0});
  struct Case {
    std::string type;
    float w, h, x, mouse;
  };
  // An empty type acts like "Y": width and height trade places, x reads the y position, and the
  // mouse value is y with its sign turned, so 5 gives -5.
  for (const Case& c : {Case{"X", 40, 90, 3, 3}, Case{"Y", 90, 40, 5, -5}, Case{"", 90, 40, 5, -5}}) {
    XYProperty axis(c.type);
    EXPECT_EQ(axis.GetW(node), c.w) << c.type;
    EXPECT_EQ(axis.GetH(node), c.h) << c.type;
    EXPECT_EQ(axis.GetX(node->rectTransform()), c.x) << c.type;
    EXPECT_EQ(axis.GetMouseX({3, 5}), c.mouse) << c.type;
  }
  XYProperty vertical(XYProperty::Y);
  // On a vertical axis SetX writes y, leaving x at 3.
  vertical.SetX(node->rectTransform(), 12);
  EXPECT_EQ(node->transform().localPosition(), glm::vec3(3, 12, 0));
}

TEST(CompExtends, SetXResetsTheDepthWhereSetLocalPostionXKeepsIt) {
  glint_test::ToolkitScene scene;
  engine::GameObject* node = scene.rootUI->CreateChild("node", true);
  node->transform().SetLocalPosition({1, 2, 7});
  UIExtends::SetLocalPostionX(&node->transform(), 4);
  EXPECT_EQ(node->transform().localPosition(), glm::vec3(4, 2, 7));
  // Starts from (4, 2, 7): y is kept, but the depth falls back to 0.
  QoCompExtends::SetX(node, 9);
  EXPECT_EQ(node->transform().localPosition(), glm::vec3(9, 2, 0));
}

TEST(CompExtends, RawWidthIsTheBoundsOfTheGraphicsBelow) {
  glint_test::ToolkitScene scene;
  engine::GameObject* row = scene.rootUI->CreateChild("row", true);
  EXPECT_EQ(QoCompExtends::GetW(row, true), 0) << "no graphic, no children";

  for (float x : {0.0f, 100.0f}) {
    engine::GameObject* cell = row->CreateChild("cell", true);
    cell->AddComponent<engine::Image>();
    cell->rectTransform()->SetSizeDelta({50, 20});
    cell->transform().SetLocalPosition({x, 0, 0});
  }
  // The cells are centred on 0 and 100 and 50 wide, so they reach from -25 to 125.
  EXPECT_EQ(QoCompExtends::GetW(row, true), 150);
  EXPECT_EQ(QoCompExtends::GetW(row, false), 100) << "the row's own rect";

  // A scaled child counts at its scale; its offset is not scaled by the parent.
  row->GetChild(1)->transform().SetLocalScale({2, 1, 1});
  row->transform().SetLocalScale({3, 1, 1});
  // At scale 2 the second cell reaches from 50 to 150, so the bounds run from -25 to 150. The
  // row's own scale of 3 does not count.
  EXPECT_EQ(QoCompExtends::GetW(row, true), 175);
}

}  // namespace
