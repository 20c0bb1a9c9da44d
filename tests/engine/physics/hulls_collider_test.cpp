/*
 * Checks a collider built from several convex hulls by firing rays at it and by letting a body
 * rest on it. An arch of three blocks is the shared shape, because its gap shows whether the hulls
 * stay separate. Each test builds its own scene, runs it for a while, then reads ray hits, the
 * pose or the captured log.
 */
#include "engine/physics/hulls_collider.h"

#include <gtest/gtest.h>

#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"

namespace {

// A box's eight corners.
std::vector<glm::vec3> Block(glm::vec3 low, glm::vec3 high) {
  // Bits 0, 1 and 2 of i pick high or low for x, y and z, so i = 5 gives (high.x, low.y, high.z).
  std::vector<glm::vec3> corners;
  for (int i = 0; i < 8; ++i)
    corners.push_back({i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z});
  return corners;
}

// An upside-down U of three blocks: two legs and the bar across their tops.
std::vector<std::vector<glm::vec3>> Arch() {
  // The opening spans x from -0.6 to 0.6 and y from -0.5 to 0.3; the bar overlaps the top 0.2 of
  // both legs.
  return {Block({-1.0f, -0.5f, -0.25f}, {-0.6f, 0.5f, 0.25f}),
          Block({0.6f, -0.5f, -0.25f}, {1.0f, 0.5f, 0.25f}),
          Block({-1.0f, 0.3f, -0.25f}, {1.0f, 0.5f, 0.25f})};
}

TEST(HullsCollider, KeepsTheGapThatOneHullWouldFill) {
  engine::HeadlessDriver driver;
  engine::LogCapture log;
  auto& physics = driver.runtime().Get<engine::Physics>();
  auto* arch = driver.scene().CreateObject("arch");
  arch->AddComponent<engine::HullsCollider>()->SetHulls(Arch());
  // The same 24 corners as one point set, whose single hull closes the gap. It stands 5 further
  // along z, so a ray that clears the arch meets it next.
  auto* filled = driver.scene().CreateObject("filled");
  filled->transform().SetPosition({0, 0, 5});
  std::vector<glm::vec3> all;
  for (const auto& hull : Arch()) all.insert(all.end(), hull.begin(), hull.end());
  filled->AddComponent<engine::MeshCollider>()->SetPoints(all);
  driver.Advance(1);

  // Sideways through the arch under its bar: through the gap of the compound, into the hull.
  auto through_gap = physics.Raycast(engine::Ray({0, 0, -3}, {0, 0, 1}));
  ASSERT_TRUE(through_gap);
  EXPECT_EQ(through_gap->object.Get(), filled) << "the ray passed under the arch";
  // x = 0.8 is the middle of the right leg, whose near face lies at z = -0.25.
  auto into_leg = physics.Raycast(engine::Ray({0.8f, 0, -3}, {0, 0, 1}));
  ASSERT_TRUE(into_leg);
  EXPECT_EQ(into_leg->object.Get(), arch);
  EXPECT_NEAR(into_leg->point.z, -0.25f, 0.06f);
  EXPECT_EQ(log.Count(engine::LogLevel::kError), 0);
}

TEST(HullsCollider, ABodyOfHullsFallsAndRestsOnItsLegsAtItsOwnScale) {
  engine::HeadlessDriver driver;
  auto* floor = driver.scene().CreateObject("floor");
  // Half of the floor's height of 2 puts its top at y = 0, so the arch's resting height equals the
  // reach of its legs.
  floor->transform().SetPosition({0, -1, 0});
  floor->AddComponent<engine::BoxCollider>()->SetSize({20, 2, 20});
  auto* arch = driver.scene().CreateObject("arch");
  arch->transform().SetPosition({0, 3, 0});
  arch->transform().SetLocalScale(glm::vec3(2.0f));
  arch->AddComponent<engine::HullsCollider>()->SetHulls(Arch());
  arch->AddComponent<engine::RigidBody>();
  driver.AdvanceSeconds(3);
  // The legs reach 0.5 below the centre, twice that at this scale.
  EXPECT_NEAR(arch->transform().position().y, 1.0f, 0.06f);
  // up().y is the cosine of the tilt, so 0.01 allows a lean of about 8 degrees.
  EXPECT_NEAR(arch->transform().up().y, 1.0f, 0.01f) << "it stands as it fell";
}

TEST(HullsCollider, WithoutHullsItIsASmallSphereAndSaysSo) {
  engine::HeadlessDriver driver;
  // The capture starts before the component exists, so an error logged at any point from its
  // creation on is counted.
  engine::LogCapture log;
  auto* empty = driver.scene().CreateObject("empty");
  empty->AddComponent<engine::HullsCollider>();
  driver.Advance(1);
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "empty"), 1);
}

}  // namespace
