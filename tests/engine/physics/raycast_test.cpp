/*
 * Casts rays into small scenes and checks which collider comes back, with its distance, point,
 * normal and body. No test here advances a frame, so each query must see the colliders just as the
 * preceding calls left them. The scenes line up several candidates on or near one ray, so a wrong
 * choice shows up as a wrong object.
 */
#include <gtest/gtest.h>

#include "engine/core/headless_driver.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"

namespace {

TEST(Raycast, ReturnsTheNearestEnabledHitWithPointNormalAndDistance) {
  engine::HeadlessDriver driver;
  auto& physics = driver.runtime().Get<engine::Physics>();
  // The far box is created first, so taking the first collider found instead of the nearest would
  // fail.
  auto* far = driver.scene().CreateObject("far");
  far->transform().SetPosition({0, 0, 10});
  far->AddComponent<engine::BoxCollider>();
  auto* near = driver.scene().CreateObject("near");
  near->transform().SetPosition({0, 0, 5});
  near->AddComponent<engine::SphereCollider>()->SetRadius(1.0f);

  engine::Ray ray({0, 0, 0}, {0, 0, 1});
  auto hit = physics.Raycast(ray);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object.Get(), near);
  // The sphere of radius 1 around z = 5 is entered at 5 - 1 = 4, and its normal there faces back
  // along the ray. That is also why a reach of 3.5 finds nothing.
  EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 4.0f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);

  EXPECT_FALSE(physics.Raycast(ray, 3.5f)) << "out of reach";
  near->GetComponent<engine::SphereCollider>()->SetEnabled(false);
  EXPECT_EQ(physics.Raycast(ray)->object.Get(), far);
  EXPECT_FALSE(physics.Raycast(engine::Ray({0, 0, 0}, {0, 0, -1})));
}

TEST(Raycast, NamesWhichColliderOfABodyWasHit) {
  engine::HeadlessDriver driver;
  auto& physics = driver.runtime().Get<engine::Physics>();
  auto* object = driver.scene().CreateObject("dumbbell");
  // Both colliders sit on one object and share one body, so the hit has to be traced back to the
  // single part that was struck. Their centres are moved 2 to either side, which leaves a gap at x
  // = 0 for the last ray.
  auto* left = object->AddComponent<engine::SphereCollider>();
  left->SetCenter({-2, 0, 0});
  auto* right = object->AddComponent<engine::BoxCollider>();
  right->SetCenter({2, 0, 0});
  auto* body = object->AddComponent<engine::RigidBody>();
  body->SetKinematic(true);

  struct Case {
    float x;
    engine::Collider* expected;
  };
  for (Case c : {Case{-2, left}, Case{2, right}}) {
    auto hit = physics.Raycast(engine::Ray({c.x, 5, 0}, {0, -1, 0}));
    ASSERT_TRUE(hit) << c.x;
    EXPECT_EQ(hit->collider.Get(), c.expected) << c.x;
    EXPECT_EQ(hit->rigidbody.Get(), body);
  }
  EXPECT_FALSE(physics.Raycast(engine::Ray({0, 5, 0}, {0, -1, 0}))) << "nothing between the two";
}

}  // namespace

namespace {

// A collider rays pass (a wall taller than the pile) still collides, but the ray goes on to
// what lies behind it, on a body's part as well as a static one.
TEST(Raycast, PassesCollidersThatAreNoRaycastTargets) {
  engine::HeadlessDriver driver;
  auto& physics = driver.runtime().Get<engine::Physics>();
  auto* wall = driver.scene().CreateObject("wall");
  wall->transform().SetPosition({0, 0, 3});
  wall->AddComponent<engine::BoxCollider>()->SetRaycastTarget(false);
  auto* body = driver.scene().CreateObject("body");
  body->transform().SetPosition({0, 0, 6});
  auto* shield = body->AddComponent<engine::SphereCollider>();
  shield->SetRaycastTarget(false);
  auto* core = body->AddComponent<engine::BoxCollider>();
  core->SetCenter({0, 0, 2});
  body->AddComponent<engine::RigidBody>()->SetKinematic(true);

  auto hit = physics.Raycast(engine::Ray({0, 0, 0}, {0, 0, 1}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider.Get(), core);
  // The core's centre is at 6 + 2 = 8 and its half size is 0.5, so its front is at 7.5. Stopping
  // at the wall would give 2.5, and stopping at the shield would give a smaller distance than the
  // core's too.
  EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);
}

}  // namespace
