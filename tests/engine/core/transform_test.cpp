/*
 * Checks rotation conversion, world placement through parents, reparenting and change marks on
 * transforms. The conversion tests call static functions and need no scene; the others build small
 * hierarchies in a headless driver's scene and read the results back without running a frame.
 * World values are derived from the parent chain, so setting a world position on a child shows up
 * as a new local one.
 */
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include "engine/core/headless_driver.h"
#include "engine/core/log.h"

namespace {

using engine::GameObject;
using engine::Transform;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

TEST(Transform, EulerAnglesRoundTripInDegrees) {
  // Angles come back in the 0 to 360 range, so 350 is not returned as -10. The x values stay clear
  // of 90 and 270, where yaw and roll turn about the same axis and cannot be told apart.
  const glm::vec3 cases[] = {{0, 0, 0},    {30, 0, 0},     {0, 45, 0},  {0, 0, 60},
                             {10, 20, 30}, {80, 200, 350}, {300, 10, 5}};
  for (glm::vec3 degrees : cases) {
    ExpectNear(Transform::QuatToEuler(Transform::EulerToQuat(degrees)), degrees, "euler round trip");
  }
}

// The order shows in the results: yaw before roll would send the x axis to (0, 0, -1), and yaw
// before pitch would leave forward at (1, 0, 0).
TEST(Transform, EulerOrderIsZThenXThenY) {
  // Roll 90 then yaw 90: the local x axis first turns to +y, and yaw about y leaves it there.
  glm::quat q = Transform::EulerToQuat({0, 90, 90});
  ExpectNear(q * glm::vec3(1, 0, 0), {0, 1, 0}, "x axis after z then y");
  // Pitch 90 turns forward (+z) down to -y; yaw 90 then does not move it.
  ExpectNear(Transform::EulerToQuat({90, 90, 0}) * glm::vec3(0, 0, 1), {0, -1, 0}, "forward after x then y");
}

TEST(Transform, WorldPlacementComposesThroughParents) {
  engine::HeadlessDriver driver;
  GameObject* parent = driver.scene().CreateObject("parent");
  parent->transform().SetLocalPosition({10, 0, 0});
  parent->transform().SetLocalEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  GameObject* child = parent->CreateChild("child");
  child->transform().SetLocalPosition({1, 0, 0});
  // Scale applies first, then rotation, then translation: (1, 0, 0) becomes (2, 0, 0), yaw 90
  // turns it to (0, 0, -2), and the parent's position adds 10 to x.
  ExpectNear(child->transform().position(), {10, 0, -2}, "child world position");
  ExpectNear(child->transform().lossyScale(), {2, 2, 2}, "child world scale");

  child->transform().SetPosition({10, 4, 0});
  // The same steps undone: subtracting the parent's position leaves (0, 4, 0), the yaw does not
  // affect y, and halving gives (0, 2, 0).
  ExpectNear(child->transform().localPosition(), {0, 2, 0}, "local from world");
  ExpectNear(parent->transform().InverseTransformPoint({10, 4, 0}), {0, 2, 0}, "inverse transform point");
}

TEST(Transform, ReparentingKeepsWorldOrLocalPlacement) {
  engine::HeadlessDriver driver;
  GameObject* a = driver.scene().CreateObject("a");
  a->transform().SetPosition({5, 0, 0});
  a->transform().SetLocalScale({2, 1, 1});
  GameObject* b = driver.scene().CreateObject("b");
  b->transform().SetPosition({0, 3, 0});
  b->transform().SetEulerAngles({0, 0, 30});

  // Keeping the world placement rewrites the local one: local x becomes (0 - 5) / 2 = -2.5.
  b->SetParent(a, true);
  ExpectNear(b->transform().position(), {0, 3, 0}, "world position kept");
  ExpectNear(b->transform().eulerAngles(), {0, 0, 30}, "world rotation kept");
  ExpectNear(b->transform().lossyScale(), {1, 1, 1}, "world scale kept");
  EXPECT_EQ(b->parent(), a);

  // With false the local values stay and the world ones change, so b moves to x = -2.5 and is a
  // scene root again beside a.
  b->transform().SetParent(nullptr, false);
  EXPECT_EQ(b->parent(), nullptr);
  ExpectNear(b->transform().position(), b->transform().localPosition(), "local kept as world at the root");
  EXPECT_EQ(driver.scene().roots().size(), 2u);
}

TEST(Transform, SiblingOrderAndMovesMarkTheSubtreeChanged) {
  engine::HeadlessDriver driver;
  GameObject* parent = driver.scene().CreateObject("p");
  GameObject* first = parent->CreateChild("first");
  GameObject* second = parent->CreateChild("second");
  second->SetAsFirstSibling();
  EXPECT_EQ(parent->GetChild(0), second);
  EXPECT_EQ(first->GetSiblingIndex(), 1);

  // Cleared first, so that the mark can come only from the parent's move.
  first->transform().ClearChanged();
  parent->transform().SetLocalPosition({1, 0, 0});
  EXPECT_TRUE(first->transform().hasChanged());
}

TEST(Transform, RefusesToParentUnderItsOwnDescendant) {
  engine::HeadlessDriver driver;
  engine::LogCapture log;
  GameObject* a = driver.scene().CreateObject("a");
  GameObject* b = a->CreateChild("b");
  // Accepting this would close a loop in the hierarchy, so the call is refused with an error and a
  // stays a root.
  a->SetParent(b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "descendant"), 1);
}

}  // namespace
