/*
 * Checks the shipped templates element/1 to element/120 by building each through the store of a
 * headless runtime. One test looks at every kind's components, mass and size; the other compares
 * shapes and colours across all kinds. Each element is destroyed before the next is built. The
 * paths are made from the number alone, so the templates must be numbered without gaps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/asset_store.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"

namespace {

// Twenty shapes in six colours each, as the second test verifies.
constexpr int kKinds = 120;

TEST(ElementTemplates, EveryKindIsAFullPhysicalElementOfTheRightSize) {
  engine::HeadlessDriver driver;
  engine::LogCapture log;
  auto& store = driver.runtime().Get<engine::AssetStore>();
  for (int kind = 1; kind <= kKinds; ++kind) {
    std::string path = "element/" + std::to_string(kind);
    engine::GameObject* element = store.Instantiate(path);
    ASSERT_NE(element, nullptr) << path;
    auto* filter = element->GetComponent<engine::MeshFilter>();
    ASSERT_TRUE(filter && filter->mesh() && !filter->mesh()->indices.empty()) << path;
    EXPECT_NE(element->GetComponent<engine::MeshRenderer>(), nullptr) << path;
    auto* body = element->GetComponent<engine::RigidBody>();
    ASSERT_NE(body, nullptr) << path;
    EXPECT_NEAR(body->mass(), 1.0f, 0.2f) << path;
    EXPECT_FALSE(body->isKinematic()) << path;
    auto* outline = element->GetComponent<engine::Outline>();
    ASSERT_NE(outline, nullptr) << path;
    EXPECT_FALSE(outline->enabled()) << path << ": the outline starts off";

    // Asking for the base class finds a collider of whatever shape, and exactly one is allowed.
    std::vector<engine::Collider*> colliders = element->GetComponents<engine::Collider>();
    ASSERT_EQ(colliders.size(), 1u) << path;
    glm::vec3 mesh_size = filter->mesh()->boundsMax() - filter->mesh()->boundsMin();
    // The longest side decides the size, so a flat or thin element passes as long as one side is
    // 0.6 to 0.9.
    float across = std::max({mesh_size.x, mesh_size.y, mesh_size.z});
    EXPECT_GE(across, 0.6f) << path;
    EXPECT_LE(across, 0.9f) << path;
    // The collider hugs the mesh: the same box, give or take Bullet's margin on each side
    // (which its boxes around hulls count twice).
    engine::Collider::Bounds box = colliders[0]->bounds();
    glm::vec3 collider_size = box.max - box.min;
    for (int axis = 0; axis < 3; ++axis) {
      // The tolerance is for the full extent along an axis, which leaves 0.09 on each side.
      EXPECT_NEAR(collider_size[axis], mesh_size[axis], 0.18f) << path << " axis " << axis;
    }
    engine::Destroy(element);
  }
  // Covers all kinds at once. The first line is printed only if there is one.
  EXPECT_EQ(log.Count(engine::LogLevel::kError), 0) << (log.lines().empty() ? "" : log.lines()[0].text);
}

TEST(ElementTemplates, NoTwoKindsLookAlikeAndTheFirstTwentyDifferInShape) {
  engine::HeadlessDriver driver;
  auto& store = driver.runtime().Get<engine::AssetStore>();
  std::set<std::string> looks;
  std::set<std::string> first_shapes;
  std::map<std::string, std::set<std::string>> colors_of_shape;
  for (int kind = 1; kind <= kKinds; ++kind) {
    engine::GameObject* element = store.Instantiate("element/" + std::to_string(kind));
    ASSERT_NE(element, nullptr);
    // The mesh description as JSON text serves as the shape's identity: two kinds share a shape
    // exactly when their text is equal.
    std::string shape = engine::ToJson(*element->GetComponent<engine::MeshFilter>()->description()).dump();
    engine::Color c = element->GetComponent<engine::MeshRenderer>()->material().color;
    // Three decimals, so colours that differ by less than the rounding count as the same look.
    std::string color = fmt::format("{:.3f},{:.3f},{:.3f}", c.r, c.g, c.b);
    // insert reports false when the shape and colour pair is already in the set.
    EXPECT_TRUE(looks.insert(shape + color).second) << "kind " << kind << " repeats an earlier look";
    if (kind <= 20) first_shapes.insert(shape);
    colors_of_shape[shape].insert(color);
    engine::Destroy(element);
  }
  EXPECT_EQ(first_shapes.size(), 20u);
  EXPECT_EQ(colors_of_shape.size(), 20u) << "twenty shape families";
  // With 120 different looks over 20 shapes, this also demands an even spread: no shape may have
  // seven colours and another five.
  for (const auto& [shape, colors] : colors_of_shape) EXPECT_EQ(colors.size(), 6u) << shape;
}

}  // namespace
