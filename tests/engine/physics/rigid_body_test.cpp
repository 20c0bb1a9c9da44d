/*
 * Runs rigid bodies on a floor in a headless driver and checks where they come to rest, how they
 * react to impulses, moves and switches, and what rays and body counts report afterwards. The
 * fixture owns the driver and the floor; tests add boxes through Body, then let time pass with
 * Seconds or step by step with Advance. Expected heights come from geometry: a body rests with its
 * center half its world height above y = 0. Several checks run without a step after a change, so
 * those changes must show at once.
 */
#include "engine/physics/rigid_body.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/headless_driver.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_shapes.h"

namespace {

using engine::GameObject;
using engine::RigidBody;

struct PhysicsFixture : ::testing::Test {
  engine::HeadlessDriver driver;
  // Initialized from `driver`, so it has to stay declared after it.
  engine::Physics& physics = driver.runtime().Get<engine::Physics>();
  GameObject* floor = nullptr;

  void SetUp() override {
    // A floor whose top face is y = 0.
    floor = driver.scene().CreateObject("floor");
    floor->transform().SetPosition({0, -1, 0});
    // Without a RigidBody the collider is static. It reaches 20 units from the origin along x and
    // z, the area tests have for their bodies.
    floor->AddComponent<engine::BoxCollider>()->SetSize({40, 2, 40});
  }

  RigidBody* Body(glm::vec3 at, glm::vec3 box = glm::vec3(1.0f)) {
    GameObject* object = driver.scene().CreateObject("body");
    object->transform().SetPosition(at);
    object->AddComponent<engine::BoxCollider>()->SetSize(box);
    // The collider is already in place when the body is added.
    return object->AddComponent<RigidBody>();
  }

  // Time passes in steps of 0.02, the same length the single-step tests hand to Advance.
  void Seconds(float s) { driver.AdvanceSeconds(s, 0.02f); }
};

TEST_F(PhysicsFixture, BodyFallsAndRestsOnTheFloor) {
  RigidBody* body = Body({0, 5, 0});
  Seconds(0.5f);
  // With gravity near 9.8, half a second of fall covers about 1.2 units and reaches a speed near
  // 4.9, so both limits leave room for damping and step error.
  EXPECT_LT(body->transform().position().y, 4.0f) << "gravity pulls it down";
  EXPECT_LT(body->velocity().y, -2.0f);
  Seconds(3.0f);
  EXPECT_NEAR(body->transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(glm::length(body->velocity()), 0.0f, 0.01f);
  EXPECT_TRUE(body->IsSleeping());
}

TEST_F(PhysicsFixture, EachShapeRestsAtItsScaledHeight) {
  struct Case {
    const char* name;
    std::function<void(GameObject*)> add;
    glm::vec3 scale;
    float rest_y;
  };
  // Each rest height is half the shape's height times its y scale: 0.5 * 3 / 2 = 0.75 for the
  // scaled box, 0.4 * 1.3 = 0.52 for the sphere. The lying capsule rests on its radius, 0.3.
  std::vector<Case> cases = {
      {"box",
       [](GameObject* o) {
         o->AddComponent<engine::BoxCollider>()->SetSize({1, 0.5f, 1});
       },
       glm::vec3(1), 0.25f},
      {"scaled box",
       [](GameObject* o) {
         o->AddComponent<engine::BoxCollider>()->SetSize({1, 0.5f, 1});
       },
       {1, 3, 1},
       0.75f},
      {"sphere", [](GameObject* o) { o->AddComponent<engine::SphereCollider>()->SetRadius(0.4f); },
       glm::vec3(1.3f), 0.52f},
      {"capsule lying",
       [](GameObject* o) {
         auto* c = o->AddComponent<engine::CapsuleCollider>();
         c->SetDirection(engine::CapsuleCollider::Axis::kX);
         c->SetHeight(1.5f);
         c->SetRadius(0.3f);
       },
       glm::vec3(1), 0.3f},
      {"hull of a flat box",
       [](GameObject* o) {
         o->AddComponent<engine::MeshCollider>()->SetPoints(engine::shapes::Box({1, 0.4f, 1}).positions);
       },
       glm::vec3(2), 0.4f},
  };
  float x = -12;
  for (const Case& c : cases) {
    GameObject* object = driver.scene().CreateObject(c.name);
    // x grows before it is used, so the five objects stand at -8, -4, 0, 4 and 8, too far apart to
    // touch while they fall.
    object->transform().SetPosition({x += 4, 3, 0});
    object->transform().SetLocalScale(c.scale);
    c.add(object);
    object->AddComponent<RigidBody>()->SetAngularDrag(0.5f);
  }
  Seconds(4.0f);
  // Only the height is checked, so a round shape may roll a little without failing.
  for (const Case& c : cases) {
    GameObject* object = driver.scene().Find(c.name);
    EXPECT_NEAR(object->transform().position().y, c.rest_y, 0.03f) << c.name;
  }
}

TEST_F(PhysicsFixture, KinematicBodyFollowsItsTransformAndFallsWhenReleased) {
  RigidBody* body = Body({0, 3, 0});
  body->SetKinematic(true);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(body->transform().position().y, 3.0f) << "physics leaves a kinematic body alone";

  body->transform().SetPosition({2, 4, 0});
  Seconds(0.1f);
  EXPECT_NEAR(body->position().x, 2.0f, 1e-5f) << "the body follows its transform";

  // A kinematic body pushes dynamic ones out of its way.
  RigidBody* pushed = Body({2, 0.5f, 3});
  // The pusher moves 0.1 a step and ends at z = 3. Its front face meets the other box, whose near
  // face is at 2.5, around step 20 and finishes at 3.5, which would put that box near z = 4.
  for (int i = 1; i <= 30; ++i) {
    body->transform().SetPosition({2, 0.5f, 0.1f * i});
    driver.Advance(1, 0.02f);
  }
  EXPECT_GT(pushed->transform().position().z, 3.3f);

  body->SetKinematic(false);
  // The last moves amounted to 0.1 / 0.02 = 5 units a second; none of that speed may carry over on
  // release.
  EXPECT_EQ(body->velocity(), glm::vec3(0.0f)) << "a released body starts from rest";
  body->transform().SetPosition({-4, 4, 0});
  Seconds(2.0f);
  EXPECT_NEAR(body->transform().position().y, 0.5f, 0.02f);

  // Caught again mid-fall, it stops where it is.
  body->transform().SetPosition({-4, 6, 0});
  Seconds(0.3f);
  body->SetKinematic(true);
  // Taken right after the switch with no step between, so any later drift shows against it. A fall
  // of 0.3 seconds covers about 0.44 units, well above the limit of 3 checked below.
  float held = body->transform().position().y;
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(body->transform().position().y, held);
  EXPECT_GT(held, 3.0f);
}

TEST_F(PhysicsFixture, ImpulseMovesARestingBodyUpAndAlongZ) {
  struct Case {
    float mass;
  };
  for (Case c : {Case{1.0f}, Case{2.0f}}) {
    // The mass also spaces the bodies, at x = 10 and 20, so the second does not land on the first.
    RigidBody* body = Body({c.mass * 10, 0.5f, 0});
    body->SetMass(c.mass);
    Seconds(1.5f);
    // The body must be asleep first, or the wake-up check after the impulse would prove nothing.
    ASSERT_TRUE(body->IsSleeping());
    glm::vec3 start = body->transform().position();
    body->AddImpulse({0, 4, 10});
    EXPECT_FALSE(body->IsSleeping()) << "an impulse wakes the body";
    // Velocity is impulse over mass and shows before any step: mass 2 gets 5 along z and 2 upward.
    EXPECT_NEAR(body->velocity().z, 10.0f / c.mass, 1e-4f);
    EXPECT_NEAR(body->velocity().y, 4.0f / c.mass, 1e-4f);
    float highest = start.y;
    for (int i = 0; i < 15; ++i) {
      driver.Advance(1, 0.02f);
      highest = std::max(highest, body->transform().position().y);
    }
    // Height goes with the square of the launch speed, so the limit is divided by the mass
    // squared. At speed 4 the peak is about 16 / 19.6 = 0.8 against 0.5; at speed 2 it is 0.2
    // against 0.125.
    EXPECT_GT(highest - start.y, 0.5f / (c.mass * c.mass)) << "mass " << c.mass;
    EXPECT_GT(body->transform().position().z - start.z, 2.0f / c.mass) << "mass " << c.mass;
  }
}

TEST_F(PhysicsFixture, BodiesStartingDeepInEachOtherPartGentlyButTheFloorPushesAtOnce) {
  // With no gravity, movement here comes from overlaps being pushed apart.
  physics.SetGravity({0, 0, 0});
  RigidBody* left = Body({0, 5, 0});
  RigidBody* right = Body({0.5f, 5, 0});
  RigidBody* sunk = Body({10, 0.1f, 0});  // 0.4 into the floor
  driver.Advance(1, 0.02f);
  // The boxes overlap by half a unit, yet one step may shift either by less than 0.1. The sunken
  // one must rise by more than 0.15 in that same step.
  EXPECT_LT(std::abs(left->transform().position().x), 0.1f) << "a level's drop starts out like this";
  EXPECT_LT(std::abs(right->transform().position().x - 0.5f), 0.1f);
  EXPECT_GT(sunk->transform().position().y - 0.1f, 0.15f) << "walls and floor hold at full strength";
  Seconds(2.0f);
  // Touching boxes have centers 1 apart, so 0.98 allows a sliver of overlap. The speed limit then
  // catches a pair that was flung apart.
  EXPECT_GT(right->transform().position().x - left->transform().position().x, 0.98f) << "apart in the end";
  EXPECT_LT(glm::length(left->velocity()), 1.0f);
}

TEST_F(PhysicsFixture, NoStepEndsWithABodyDeepInTheFloorOrAWall) {
  // A wall whose face towards the bodies is x = 5.
  GameObject* wall = driver.scene().CreateObject("wall");
  wall->transform().SetPosition({5.6f, 5, 0});
  wall->AddComponent<engine::BoxCollider>()->SetSize({1.2f, 10, 10});
  auto hull = [&](glm::vec3 at, glm::vec3 size) {
    GameObject* object = driver.scene().CreateObject("hull");
    object->transform().SetPosition(at);
    object->AddComponent<engine::MeshCollider>()->SetPoints(engine::shapes::Box(size).positions);
    return object->AddComponent<RigidBody>();
  };
  struct Case {
    const char* name;
    RigidBody* body;
    glm::vec3 velocity;
    float half;  // of the body along the face's normal
    int axis;
    float face;
    float side;  // which way out of the face is
  };
  RigidBody* pressed = hull({-4, 0.05f, 0}, {1, 0.1f, 1});
  // Its bottom face starts at 0.6 - 0.5 = 0.1, right on top of the coin. At speed 12 it would
  // cover 0.24 in one step, more than the coin's whole thickness.
  RigidBody* load = Body({-4, 0.6f, 0});
  load->SetMass(300);
  load->SetVelocity({0, -12, 0});
  const Case cases[] = {
      {"a slab 0.3 into the floor, falling fast",
       hull({0, 0.1f, 0}, {1, 0.8f, 1}),
       {0, -12, 0},
       0.4f,
       1,
       0,
       1},
      {"a coin under a heavy falling box", pressed, {0, 0, 0}, 0.05f, 1, 0, 1},
      {"a slab 0.3 into a wall, thrown at it", hull({4.9f, 1, 0}, {0.8f, 1, 1}), {12, 0, 0}, 0.4f, 0, 5, -1},
  };
  for (const Case& c : cases) c.body->SetVelocity(c.velocity);
  for (int step = 1; step <= 40; ++step) {
    driver.Advance(1, 0.02f);
    for (const Case& c : cases) {
      // Signed gap between the body's leading face and the surface, negative when inside. The slab
      // in the wall starts at -4.9 - 0.4 + 5 = -0.3. It is worked out from the center and a fixed
      // half size, so it presumes the body stays square to the face.
      const float reach = c.body->transform().position()[c.axis] * c.side - c.half - c.face * c.side;
      // Checked after each step, the first included, so a body starting 0.3 deep must be out to
      // 0.05 at once. The extra 0.001 absorbs rounding.
      ASSERT_GT(reach, -0.05f - 1e-3f) << c.name << ", step " << step << ": its deepest point is that far in";
    }
  }
}

TEST_F(PhysicsFixture, AWorldFastAsleepWakesForANewBodyAndAMovedOne) {
  RigidBody* low = Body({0, 0.5f, 0});
  Seconds(1.5f);
  ASSERT_EQ(physics.awakeBodyCount(), 0u);

  RigidBody* high = Body({0, 3, 0});
  Seconds(2.5f);
  // The lower box tops out at 1, so the upper one rests at 1.5.
  EXPECT_NEAR(high->transform().position().y, 1.5f, 0.03f) << "lands on the sleeping one";
  EXPECT_NEAR(low->transform().position().y, 0.5f, 0.03f);
  ASSERT_EQ(physics.awakeBodyCount(), 0u);

  // Both bodies sleep at this point, so writing the transform alone has to wake the moved one.
  high->transform().SetPosition({4, 3, 0});
  Seconds(2.5f);
  EXPECT_NEAR(high->transform().position().y, 0.5f, 0.03f) << "moved off the pile, it falls to the floor";
  EXPECT_NEAR(high->transform().position().x, 4.0f, 0.03f);
}

TEST_F(PhysicsFixture, DisabledColliderNeitherCollidesNorTakesRays) {
  RigidBody* low = Body({0, 0.5f, 0});
  RigidBody* high = Body({0, 4, 0});
  auto* high_collider = high->GetComponent<engine::BoxCollider>();
  high_collider->SetEnabled(false);
  engine::Ray down({0, 10, 0}, {0, -1, 0});
  auto hit = physics.Raycast(down);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object.Get(), &low->gameObject()) << "the ray passes the disabled collider";

  Seconds(1.5f);
  EXPECT_LT(high->transform().position().y, -2.0f) << "it fell through the body and the floor";

  high_collider->SetEnabled(true);
  // Position and velocity are both reset, because the body is still falling fast from the drop
  // above.
  high->transform().SetPosition({0, 3, 0});
  high->SetVelocity({0, 0, 0});
  hit = physics.Raycast(down);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object.Get(), &high->gameObject());
  Seconds(2.0f);
  EXPECT_NEAR(high->transform().position().y, 1.5f, 0.03f) << "it lands on the other body now";

  // A disabled static collider lets bodies through as well.
  floor->GetComponent<engine::BoxCollider>()->SetEnabled(false);
  // A sleeping body is not pulled by gravity, so it is woken by hand before the fall is measured.
  low->WakeUp();
  Seconds(1.0f);
  EXPECT_LT(low->transform().position().y, -1.0f);
}

TEST_F(PhysicsFixture, MovedStaticColliderAndRescaledBodyAreSeenByRays) {
  engine::Ray down({5, 10, 0}, {0, -1, 0});
  ASSERT_NEAR(physics.Raycast(down)->distance, 10.0f, 1e-3f);
  // The floor's top goes from 0 to -2, so the distance from y = 10 grows to 12. No step runs, here
  // or below: the query itself must pick up the new transform.
  floor->transform().SetPosition({0, -3, 0});
  EXPECT_NEAR(physics.Raycast(down)->distance, 12.0f, 1e-3f);

  RigidBody* body = Body({5, 0, 0});
  body->SetKinematic(true);
  EXPECT_NEAR(physics.Raycast(down)->distance, 9.5f, 1e-3f);
  // The half height grows from 0.5 to 2, bringing the top from 0.5 to 2 and the distance to 8.
  body->transform().SetLocalScale({1, 4, 1});
  EXPECT_NEAR(physics.Raycast(down)->distance, 8.0f, 1e-3f);
}

TEST_F(PhysicsFixture, PoseIsWrittenBackThroughATurnedScaledParent) {
  GameObject* parent = driver.scene().CreateObject("parent");
  parent->transform().SetPosition({1, 2, 3});
  parent->transform().SetLocalEulerAngles({0, 0, 90});
  parent->transform().SetLocalScale(glm::vec3(2.0f));
  GameObject* child = driver.scene().CreateObject("child", parent);
  // A world position: 3 above the parent, which its quarter turn and scale of 2 make local (1.5,
  // 0, 0). Falling in world y therefore changes local x, and a write-back that skipped the parent
  // would send the child sideways.
  child->transform().SetPosition({1, 5, 3});
  child->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(0.5f));
  child->AddComponent<RigidBody>();
  Seconds(3.0f);
  glm::vec3 rest = child->transform().position();
  EXPECT_NEAR(rest.y, 0.5f, 0.03f) << "world scale 2 makes the box 1 tall";
  EXPECT_NEAR(rest.x, 1.0f, 0.02f);
  EXPECT_NEAR(rest.z, 3.0f, 0.02f);
}

TEST_F(PhysicsFixture, DestroyingFreesBodiesAndRemovingTheBodyLeavesAStaticCollider) {
  RigidBody* a = Body({0, 3, 0});
  RigidBody* b = Body({3, 0.5f, 0});
  EXPECT_EQ(physics.bodyCount(), 2u);
  engine::Destroy(&a->gameObject());
  // One step runs between each Destroy and the count that follows it.
  driver.Advance(1, 0.02f);
  EXPECT_EQ(physics.bodyCount(), 1u);
  EXPECT_FALSE(physics.Raycast(engine::Ray({0, 10, 0}, {0, -1, 0}))->rigidbody);

  engine::Destroy(b);
  driver.Advance(1, 0.02f);
  EXPECT_EQ(physics.bodyCount(), 0u);
  auto hit = physics.Raycast(engine::Ray({3, 10, 0}, {0, -1, 0}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "body") << "its collider stays, now static";
  EXPECT_FALSE(hit->rigidbody);
}

TEST_F(PhysicsFixture, DeactivatedObjectLeavesTheWorldAndComesBack) {
  RigidBody* body = Body({0, 0.5f, 0});
  body->gameObject().SetActive(false);
  // Unlike destruction, deactivation is expected to take the body out without a step.
  EXPECT_EQ(physics.bodyCount(), 0u);
  EXPECT_EQ(physics.Raycast(engine::Ray({0, 10, 0}, {0, -1, 0}))->object.Get(), floor);
  body->gameObject().SetActive(true);
  EXPECT_EQ(physics.Raycast(engine::Ray({0, 10, 0}, {0, -1, 0}))->object.Get(), &body->gameObject());
}

}  // namespace
