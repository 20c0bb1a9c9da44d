/*
 * Builds small scenes in a headless driver and casts rays into them through engine::Physics,
 * checking which collider, object and body a hit names and how far away it lies. The hand-placed
 * scenes have distances that follow from positions and sizes, while the last one packs 48 randomly
 * turned objects and compares Raycast with RaycastByBullet ray by ray. No step of the driver runs
 * between building a scene and casting, so a query has to see the colliders as they stand at the
 * call.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/headless_driver.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/hulls_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"

namespace {

TEST(Raycast, ReturnsTheNearestEnabledHitWithPointNormalAndDistance) {
  engine::HeadlessDriver driver;
  auto& physics = driver.runtime().Get<engine::Physics>();
  // The farther object is created first, so a search that took the first collider it met in
  // creation order would name the wrong one.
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
  // The sphere spans z = 4 to 6, so the ray enters at 5 - 1 = 4, where the surface faces back
  // toward the origin.
  EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 4.0f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);

  EXPECT_FALSE(physics.Raycast(ray, 3.5f)) << "out of reach";
  // Disabling must count from the very next cast: the same ray now reaches the box behind.
  near->GetComponent<engine::SphereCollider>()->SetEnabled(false);
  EXPECT_EQ(physics.Raycast(ray)->object.Get(), far);
  EXPECT_FALSE(physics.Raycast(engine::Ray({0, 0, 0}, {0, 0, -1})));
}

TEST(Raycast, NamesWhichColliderOfABodyWasHit) {
  engine::HeadlessDriver driver;
  auto& physics = driver.runtime().Get<engine::Physics>();
  auto* object = driver.scene().CreateObject("dumbbell");
  // A collider of two hulls first: its parts are numbered inside it, not among the body's.
  auto cube = [](float x) {
    std::vector<glm::vec3> corners;
    // The three low bits of i pick the sign of each half extent: i = 5 sets bits 0 and 2 and gives
    // (x + 0.5, -0.5, 0.5).
    for (int i = 0; i < 8; ++i)
      corners.push_back({x + (i & 1 ? 0.5f : -0.5f), i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    return corners;
  };
  auto* pair = object->AddComponent<engine::HullsCollider>();
  pair->SetHulls({cube(6), cube(9)});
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
  // Each ray drops onto a single part. The hulls at 6 and 9 are separate shapes but must both
  // resolve to the one collider that owns them.
  for (Case c : {Case{-2, left}, Case{2, right}, Case{6, pair}, Case{9, pair}}) {
    auto hit = physics.Raycast(engine::Ray({c.x, 5, 0}, {0, -1, 0}));
    ASSERT_TRUE(hit) << c.x;
    EXPECT_EQ(hit->collider.Get(), c.expected) << c.x;
    EXPECT_EQ(hit->rigidbody.Get(), body);
  }
  // x = 0 lies inside the body's overall bounds but on none of its parts, so a test against those
  // bounds alone would report a false hit.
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
  // The wall at z = 3 and the shield at z = 6 both lie on the ray. The core's center is at 6 + 2 =
  // 8 and its near face half a unit closer, hence 7.5.
  EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);
}

// The corners of a prism of `sides` sides round the y axis.
std::vector<glm::vec3> RayPrism(int sides, float radius, float height) {
  std::vector<glm::vec3> corners;
  for (int i = 0; i < sides; ++i) {
    // i stops short of sides, so the angle never reaches a full turn and the first pair of corners
    // is not repeated. Seven sides give 14 points.
    float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
    corners.push_back({radius * std::cos(a), -height / 2, radius * std::sin(a)});
    corners.push_back({radius * std::cos(a), height / 2, radius * std::sin(a)});
  }
  return corners;
}

// A pile's worth of every kind of collider a ray may meet, packed so that rays graze one and go
// on to the next: boxes, spheres, capsules, hulls, multi-hull colliders and bodies of two
// colliders, turned at random, some scaled, some static. Every ray of a fine fan from above
// picks the same collider as Bullet's own search, at the same distance; each kind is hit.
TEST(Raycast, PicksWhatBulletsOwnSearchPicksOnEveryKindOfShape) {
  engine::HeadlessDriver driver;
  auto& physics = driver.runtime().Get<engine::Physics>();
  std::mt19937 random(7);
  std::uniform_real_distribution<float> angle(0.0f, 360.0f), jitter(-0.1f, 0.1f);
  std::map<const engine::Collider*, std::string> kind_of;
  for (int i = 0; i < 48; ++i) {
    auto* object = driver.scene().CreateObject(fmt::format("shape{}", i));
    // A grid of 4 columns, 4 rows and 3 layers. i = 22 is column 2, row 1, layer 1, so before
    // jitter it sits at (0.45, 0.8, -0.45).
    object->transform().SetPosition({static_cast<float>(i % 4) * 0.9f - 1.35f + jitter(random),
                                     static_cast<float>(i / 16) * 0.8f,
                                     static_cast<float>(i / 4 % 4) * 0.9f - 1.35f + jitter(random)});
    object->transform().SetEulerAngles({angle(random), angle(random), angle(random)});
    // The scaling repeats every 5 objects and the kinds every 6, so it falls on a different kind
    // each time: 4, 9 and 14 are kinds 4, 3 and 2.
    if (i % 5 == 4) object->transform().SetLocalScale(glm::vec3(1.3f));
    std::vector<engine::Collider*> added;
    switch (i % 6) {
      case 0:
        added.push_back(object->AddComponent<engine::BoxCollider>());
        static_cast<engine::BoxCollider*>(added[0])->SetSize({0.8f, 0.5f, 0.6f});
        kind_of[added[0]] = "box";
        break;
      case 1:
        added.push_back(object->AddComponent<engine::SphereCollider>());
        static_cast<engine::SphereCollider*>(added[0])->SetRadius(0.4f);
        kind_of[added[0]] = "sphere";
        break;
      case 2: {
        auto* capsule = object->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.25f);
        capsule->SetHeight(0.8f);
        added.push_back(capsule);
        kind_of[capsule] = "capsule";
        break;
      }
      case 3: {
        auto* hull = object->AddComponent<engine::MeshCollider>();
        hull->SetMaxPoints(32);
        hull->SetPoints(RayPrism(7, 0.4f, 0.5f));
        added.push_back(hull);
        kind_of[hull] = "hull";
        break;
      }
      case 4: {
        auto* hulls = object->AddComponent<engine::HullsCollider>();
        std::vector<glm::vec3> left = RayPrism(5, 0.25f, 0.3f), right = left;
        for (glm::vec3& p : left) p.x -= 0.2f;
        // Swapping x and y lays the prism on its side, spanning x = 0.05 to 0.35. The other one
        // reaches 0.25 - 0.2 = 0.05, so the two hulls just meet.
        for (glm::vec3& p : right) p = glm::vec3(p.y + 0.2f, p.x, p.z);
        hulls->SetHulls({left, right});
        added.push_back(hulls);
        kind_of[hulls] = "hulls";
        break;
      }
      default: {
        auto* ball = object->AddComponent<engine::SphereCollider>();
        ball->SetRadius(0.2f);
        ball->SetCenter({-0.2f, 0, 0});
        auto* block = object->AddComponent<engine::BoxCollider>();
        block->SetSize(glm::vec3(0.35f));
        block->SetCenter({0.2f, 0.1f, 0});
        kind_of[ball] = "ball of two";
        kind_of[block] = "block of two";
        break;
      }
    }
    // Kinds 0 and 3 are exactly those with i divisible by 3, so boxes and single hulls stay static
    // and the rest hang on kinematic bodies. Changing the number of kinds shifts this split.
    if (i % 3 != 0) object->AddComponent<engine::RigidBody>()->SetKinematic(true);
  }

  // A fan from a point above and to the side, as the field camera looks down on the pile.
  const glm::vec3 eye(1.0f, 9.0f, -7.0f);
  std::map<std::string, int> hits;
  for (float x = -2.2f; x <= 2.2f; x += 0.023f) {
    for (float z = -2.2f; z <= 2.2f; z += 0.037f) {
      const engine::Ray ray(eye, glm::normalize(glm::vec3(x, 0.4f, z) - eye));
      auto fast = physics.Raycast(ray, 40.0f);
      auto full = physics.RaycastByBullet(ray, 40.0f);
      // Presence is compared before either result is read, so the check of `fast` below covers
      // `full` too.
      ASSERT_EQ(fast.has_value(), full.has_value()) << "toward (" << x << ", " << z << ")";
      if (!fast) continue;
      ASSERT_EQ(fast->collider.Get(), full->collider.Get())
          << "toward (" << x << ", " << z << "): " << kind_of[fast->collider.Get()] << " against "
          << kind_of[full->collider.Get()];
      ASSERT_NEAR(fast->distance, full->distance, 1e-3f) << "toward (" << x << ", " << z << ")";
      ++hits[kind_of[fast->collider.Get()]];
    }
  }
  // Reading `hits` with a kind that was never hit yields 0, so a missing kind fails here instead
  // of going unnoticed.
  for (const char* kind : {"box", "sphere", "capsule", "hull", "hulls", "ball of two", "block of two"})
    EXPECT_GT(hits[kind], 20) << kind << " is hardly hit: the fan misses what it should test";
}

}  // namespace
