/*
 * Checks that the static C makes an object under a given transform, names it after the component
 * type and fits it to its parent. One test makes three nodes, under a UI object, under a world
 * object and without a parent, then compares them.
 */
#include "framework/core/qo_node.h"

#include <gtest/gtest.h>

#include "engine/core/headless_driver.h"

namespace {

struct Woken : com::qoro::core::QoNode {
  bool awake = false;
  engine::GameObject* parent_at_awake = nullptr;
  void Awake() override {
    awake = true;
    // Read inside Awake on purpose: a later look would pass even if the object were attached after
    // its hooks ran.
    parent_at_awake = gameObject().parent();
  }
};

TEST(QoNode, CMakesAChildThatKeepsItsLocalPlacement) {
  engine::HeadlessDriver driver;
  engine::GameObject* ui = driver.scene().CreateObject("ui", nullptr, true);
  engine::GameObject* world = driver.scene().CreateObject("world");
  // With the parent at x = 5 and scale 2, a child at local zero sits at world x = 5. Keeping its
  // world position at zero would give local x = -2.5 instead.
  world->transform().SetLocalPosition({5, 0, 0});
  world->transform().SetLocalScale({2, 2, 2});

  Woken* under_ui = com::qoro::core::QoNode::C<Woken>(&ui->transform());
  Woken* under_world = com::qoro::core::QoNode::C<Woken>(&world->transform());
  com::qoro::core::QoNode* root = com::qoro::core::QoNode::C(nullptr);

  EXPECT_EQ(under_ui->gameObject().parent(), ui);
  EXPECT_NE(under_ui->gameObject().rectTransform(), nullptr) << "a child of a UI node is a UI node";
  EXPECT_EQ(under_world->gameObject().rectTransform(), nullptr);
  EXPECT_EQ(under_world->transform().localPosition(), glm::vec3(0.0f));
  EXPECT_EQ(under_world->transform().position(), glm::vec3(5, 0, 0));
  EXPECT_TRUE(under_ui->awake);
  EXPECT_EQ(under_ui->parent_at_awake, ui) << "hooks run once the object is attached";
  EXPECT_EQ(under_ui->gameObject().name(), "Woken");
  EXPECT_EQ(root->gameObject().parent(), nullptr);
  EXPECT_EQ(driver.scene().Find("QoNode"), &root->gameObject());
}

}  // namespace
