#include "support/field_pile.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/headless_driver.h"
#include "engine/physics/collider.h"
#include "engine/physics/hulls_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"

namespace {

engine::RuntimeOptions Portrait() {
  engine::RuntimeOptions options;
  options.width = 1080;
  options.height = 2160;
  options.seed = 1;
  return options;
}

// Inner faces of the walls and the floor's top.
constexpr float kHalfWidth = 3.15f;
constexpr float kHalfDepth = 3.6f;

// Runs `frames` frames and names the first element whose centre passes a wall's inner face or
// the floor's top, or returns "".
std::string FirstEscape(engine::HeadlessDriver& driver, const glint_test::FieldPile& pile, int frames) {
  for (int frame = 0; frame < frames; ++frame) {
    driver.Advance(1, 1.0f / 60);
    for (const engine::RigidBody* body : pile.bodies) {
      glm::vec3 p = body->transform().position();
      if (std::abs(p.x) > kHalfWidth || std::abs(p.z) > kHalfDepth || p.y < 0) {
        return fmt::format("{} at ({:.2f}, {:.2f}, {:.2f}) in frame {}", body->gameObject().name(), p.x, p.y,
                           p.z, frame);
      }
    }
  }
  return "";
}

// Drops differ in where the first crowd lands and who starts inside whom; these three once
// pushed an element into a wall in the first frame or through the floor as the pile landed.
class FieldPileDrop : public ::testing::TestWithParam<unsigned> {};

TEST_P(FieldPileDrop, ThreeHundredEighteenElementsSettleInsideTheWalls) {
  engine::HeadlessDriver driver(Portrait());
  glint_test::FieldPile pile = glint_test::FieldPile::Drop(318, GetParam());
  ASSERT_NE(pile.field, nullptr);
  ASSERT_EQ(pile.bodies.size(), 318u);
  EXPECT_EQ(FirstEscape(driver, pile, 600), "") << "an element left the field";
  EXPECT_GE(pile.RestingCount(), 302) << "95 % at rest after 10 s";
}

INSTANTIATE_TEST_SUITE_P(Seeds, FieldPileDrop, ::testing::Values(11u, 2u, 5u));

// Names the first tap where the fast raycast and Bullet's own search over every collider pick
// different colliders, or hit at different distances; "" when they always agree. Counts the
// taps' hits by kind of collider.
std::string RaycastDisagreement(engine::Physics& physics, const engine::Camera& camera,
                                const std::vector<glm::vec2>& taps, std::map<std::string, int>& kinds) {
  for (glm::vec2 tap : taps) {
    engine::Ray ray = camera.ScreenPointToRay(tap);
    auto fast = physics.Raycast(ray, 80.0f);
    auto full = physics.RaycastByBullet(ray, 80.0f);
    if (fast.has_value() != full.has_value() ||
        (fast && (fast->collider.Get() != full->collider.Get() ||
                  std::abs(fast->distance - full->distance) > 1e-3f))) {
      return fmt::format("at ({}, {}): {} {} against {} {}", tap.x, tap.y,
                         fast ? fast->object->name() : "nothing", fast ? fast->distance : -1.0f,
                         full ? full->object->name() : "nothing", full ? full->distance : -1.0f);
    }
    if (!fast || !fast->rigidbody) continue;
    const engine::Collider* hit = fast->collider.Get();
    ++kinds[dynamic_cast<const engine::HullsCollider*>(hit)    ? "hulls"
            : dynamic_cast<const engine::MeshCollider*>(hit)   ? "hull"
            : dynamic_cast<const engine::SphereCollider*>(hit) ? "sphere"
                                                               : "other"];
  }
  return "";
}

// Every point of a grid over the screen.
std::vector<glm::vec2> ScreenGrid() {
  std::vector<glm::vec2> taps;
  for (float y = 10; y < 2160; y += 43) {
    for (float x = 10; x < 1080; x += 27) taps.push_back({x, y});
  }
  return taps;
}

// Rings round every element as the camera sees it, out to its outline and just past it, where
// a ray grazes one element and may go on to the next.
std::vector<glm::vec2> RingsRoundElements(const engine::Camera& camera, const glint_test::FieldPile& pile) {
  std::vector<glm::vec2> taps;
  for (engine::RigidBody* body : pile.bodies) {
    engine::Collider::Bounds box = body->GetComponent<engine::Collider>()->bounds();
    glm::vec2 centre(camera.WorldToScreenPoint((box.min + box.max) * 0.5f));
    glm::vec2 edge(camera.WorldToScreenPoint({box.max.x, (box.min.y + box.max.y) * 0.5f, box.min.z}));
    const float reach = glm::length(edge - centre) * 0.7f;
    for (float ring : {0.4f, 0.75f, 0.95f, 1.15f}) {
      for (int step = 0; step < 12; ++step) {
        const float a = 0.5236f * static_cast<float>(step) + ring;
        taps.push_back(centre + ring * reach * glm::vec2(std::cos(a), std::sin(a)));
      }
    }
  }
  return taps;
}

// Taps land on the same element as Bullet's own search would pick, on a falling pile (boxes
// from the last step), a settled one, and after elements were moved or switched off by hand.
// On the settled pile, rings round every element graze the game's own hulls, multi-hull kinds
// and its sphere.
TEST(FieldPile, TapsPickWhatBulletsOwnSearchPicks) {
  engine::HeadlessDriver driver(Portrait());
  glint_test::FieldPile pile = glint_test::FieldPile::Drop(318, 11);
  ASSERT_EQ(pile.bodies.size(), 318u);
  auto& physics = driver.runtime().Get<engine::Physics>();
  const engine::Camera* camera = pile.field->Find("camera")->GetComponent<engine::Camera>();
  ASSERT_NE(camera, nullptr);

  std::map<std::string, int> falling, settled, rings, moved;
  driver.Advance(20);
  EXPECT_EQ(RaycastDisagreement(physics, *camera, ScreenGrid(), falling), "") << "falling";
  EXPECT_GT(falling["hull"], 0) << "taps reach the falling pile";
  driver.AdvanceSeconds(8.0f);
  ASSERT_EQ(physics.awakeBodyCount(), 0u) << "the pile sleeps after 8 s";
  EXPECT_EQ(RaycastDisagreement(physics, *camera, ScreenGrid(), settled), "") << "settled";
  EXPECT_EQ(RaycastDisagreement(physics, *camera, RingsRoundElements(*camera, pile), rings), "")
      << "round the elements";
  EXPECT_GT(settled["hull"], 100) << "taps reach the pile";
  // Only three of the pile are spheres, often under others; every kind of collider is also
  // tried on its own in the raycast tests.
  EXPECT_GT(rings["hull"], 10) << "the rings barely reach the hulls";
  EXPECT_GT(rings["hulls"], 10) << "the rings barely reach the multi-hull kinds";
  EXPECT_GT(rings["sphere"], 0) << "the rings miss the spheres";

  // Between steps: one element lifted over the pile's middle, a few switched off.
  pile.bodies[0]->transform().SetPosition({0, 12, 0});
  for (int i = 1; i < 40; i += 3)
    pile.bodies[static_cast<std::size_t>(i)]->GetComponent<engine::Collider>()->SetEnabled(false);
  EXPECT_EQ(RaycastDisagreement(physics, *camera, ScreenGrid(), moved), "") << "moved by hand";
  EXPECT_GT(moved["hull"], 0);
  engine::Ray down({0, 20, 0}, {0, -1, 0});
  auto hit = physics.Raycast(down);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->rigidbody.Get(), pile.bodies[0]) << "the lifted element is on top";
}

TEST(FieldPile, AShuffledPileJumpsAndFallsBackInside) {
  engine::HeadlessDriver driver(Portrait());
  glint_test::FieldPile pile = glint_test::FieldPile::Drop(318, 11);
  ASSERT_EQ(pile.bodies.size(), 318u);
  ASSERT_EQ(FirstEscape(driver, pile, 360), "");
  // The shuffle tool's kick: up by 2 to 12, sideways by up to 1, every element at once.
  std::mt19937 random(5);
  std::uniform_real_distribution<float> side(-1.0f, 1.0f), up(2.0f, 12.0f);
  for (engine::RigidBody* body : pile.bodies) body->AddImpulse({side(random), up(random), side(random)});
  EXPECT_EQ(FirstEscape(driver, pile, 480), "") << "an element left the field";
  EXPECT_GE(pile.RestingCount(), 302) << "95 % at rest 8 s later";
}

// A level's drop lifts the crowd apart: every element keeps its random point across the
// band and starts at or above it, the column standing about twice as tall as the band.
TEST(FieldPile, ALevelsDropStandsInAColumnOverTheBand) {
  engine::HeadlessDriver driver(Portrait());
  glint_test::FieldPile pile = glint_test::FieldPile::Drop(318, 11);
  ASSERT_EQ(pile.bodies.size(), 318u);
  float top = 0;
  int in_band = 0;
  for (const engine::RigidBody* body : pile.bodies) {
    glm::vec3 p = body->transform().position();
    EXPECT_TRUE(std::abs(p.x) <= 2.5f && std::abs(p.z) <= 3.0f && p.y >= 8.0f)
        << body->gameObject().name() << " left the drop's column";
    top = std::max(top, p.y);
    in_band += p.y <= 10.0f ? 1 : 0;
  }
  EXPECT_LT(top, 22.0f) << "the column stands over the band, not far above the walls' view";
  EXPECT_GT(in_band, 80) << "the band itself fills first";
}

// A thousand elements, dropped as a level drops them or spread upward at random (and not
// lifted): none leaves the field.
class ThousandPile : public ::testing::TestWithParam<float> {};

TEST_P(ThousandPile, StaysInsideTheWalls) {
  engine::HeadlessDriver driver(Portrait());
  const float top = GetParam();
  glint_test::FieldPile pile = glint_test::FieldPile::Drop(1000, 12345, top, top <= 10.0f);
  ASSERT_EQ(pile.bodies.size(), 1000u);
  EXPECT_EQ(FirstEscape(driver, pile, 480), "") << "an element left the field";
}

// The band's top: the level's, and 8 + 1000 * 0.512 / 7.5 (a pile spread upward).
INSTANTIATE_TEST_SUITE_P(Bands, ThousandPile, ::testing::Values(10.0f, 76.3f));

TEST(FieldPile, AFewElementsFallFromTheDropHeightOntoTheFloor) {
  engine::HeadlessDriver driver(Portrait());
  glint_test::FieldPile pile = glint_test::FieldPile::Drop(30, 3);
  ASSERT_EQ(pile.bodies.size(), 30u);
  driver.AdvanceSeconds(6.0f);
  EXPECT_EQ(pile.RestingCount(), 30);
  for (const engine::RigidBody* body : pile.bodies) {
    glm::vec3 p = body->transform().position();
    EXPECT_LT(p.y, 2.0f) << body->gameObject().name() << ": thirty elements lie in one or two layers";
    EXPECT_GT(p.y, 0.1f);
  }
}

}  // namespace
