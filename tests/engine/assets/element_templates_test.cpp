/*
 * Instantiates the 120 element templates, numbered from 1, through a headless driver's asset store
 * and checks them in two passes. The first looks at each object itself: mesh, renderer, body,
 * outline and a single collider, with sizes measured from the mesh bounds. The second walks the
 * rows of kinds.json and holds each against the Chinese text table and the object its uuid loads,
 * so the listed names and counts can't drift from the templates. Each test builds its own driver
 * and destroys each element after checking it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/asset_store.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/hulls_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"

namespace {

constexpr int kTemplateKinds = 120;

TEST(ElementTemplates, EveryKindIsAFullPhysicalElementOfTheRightSize) {
  engine::HeadlessDriver driver;
  // Catches what is logged from here on, so a template that logs an error while loading fails at
  // the end even when its object passes each check.
  engine::LogCapture log;
  auto& store = driver.runtime().Get<engine::AssetStore>();
  for (int kind = 1; kind <= kTemplateKinds; ++kind) {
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

    std::vector<engine::Collider*> colliders = element->GetComponents<engine::Collider>();
    // Exactly one, because the size comparison below reads only the first collider.
    ASSERT_EQ(colliders.size(), 1u) << path;
    glm::vec3 mesh_size = filter->mesh()->boundsMax() - filter->mesh()->boundsMin();
    // Only the longest side is held to 0.6 to 0.9; a flat kind of 0.8 by 0.2 by 0.3 passes.
    float across = std::max({mesh_size.x, mesh_size.y, mesh_size.z});
    EXPECT_GE(across, 0.6f) << path;
    EXPECT_LE(across, 0.9f) << path;
    // The collider hugs the mesh: the same box, give or take Bullet's margin on each side
    // (which its boxes around hulls count twice).
    engine::Collider::Bounds box = colliders[0]->bounds();
    glm::vec3 collider_size = box.max - box.min;
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(collider_size[axis], mesh_size[axis], 0.18f) << path << " axis " << axis;
    }
    engine::Destroy(element);
  }
  EXPECT_EQ(log.Count(engine::LogLevel::kError), 0) << (log.lines().empty() ? "" : log.lines()[0].text);
}

TEST(ElementTemplates, EveryKindIsListedWithItsOwnNamesInTheAssetRoot) {
  engine::HeadlessDriver driver;
  auto& store = driver.runtime().Get<engine::AssetStore>();
  std::ifstream file(store.root() / "element" / "kinds.json");
  // With exceptions off, unreadable JSON comes back as a discarded value, which the array check
  // below turns into a plain test failure.
  nlohmann::json kinds = nlohmann::json::parse(file, nullptr, false);
  ASSERT_TRUE(kinds.is_array()) << "element/kinds.json";
  ASSERT_EQ(kinds.size(), static_cast<std::size_t>(kTemplateKinds));
  std::ifstream lang_file(store.root() / "lang" / "cn.json");
  std::map<std::string, std::string> cn;
  const nlohmann::json lang = nlohmann::json::parse(lang_file);
  // Each row's own list holds the key first and the Chinese text second.
  for (const auto& row : lang["list"][0]["list"])
    cn[row["list"][0].get<std::string>()] = row["list"][1].get<std::string>();
  std::set<std::string> english, chinese;
  for (const nlohmann::json& kind : kinds) {
    int uuid = kind.at("uuid").get<int>();
    std::string path = "element/" + std::to_string(uuid);
    english.insert(kind.at("name_en").get<std::string>());
    chinese.insert(kind.at("name_cn").get<std::string>());
    EXPECT_EQ(cn["ModelName" + std::to_string(uuid)], kind.at("name_cn").get<std::string>()) << path;
    engine::GameObject* element = store.Instantiate(path);
    ASSERT_NE(element, nullptr) << path;
    EXPECT_EQ(element->name(), kind.at("name_en").get<std::string>()) << path;
    const auto& mesh = element->GetComponent<engine::MeshFilter>()->mesh();
    EXPECT_EQ(kind.at("triangles").get<std::size_t>(), mesh->indices.size() / 3) << path;
    EXPECT_GE(kind.at("parts").get<int>(), 1) << path;
    // The corners its collider really has (none for a ball).
    std::size_t corners = 0;
    if (auto* hull = element->GetComponent<engine::MeshCollider>()) corners = hull->HullPoints().size();
    // Corners are summed hull by hull, so hulls of 8 and 6 corners must be listed as 14 even where
    // they share a position.
    if (auto* hulls = element->GetComponent<engine::HullsCollider>())
      for (const auto& h : hulls->HullPoints()) corners += h.size();
    EXPECT_EQ(kind.at("hull_points").get<std::size_t>(), corners) << path;
    // Four corners are the fewest that enclose a volume; a ball counts 0 and passes by its sphere
    // collider.
    EXPECT_TRUE(corners >= 4 || element->GetComponent<engine::SphereCollider>()) << path;
    engine::Destroy(element);
  }
  // Sets drop duplicates, so a repeated name leaves fewer than 120. A repeated uuid shows here
  // too, since each row's English name must equal its element's name.
  EXPECT_EQ(english.size(), static_cast<std::size_t>(kTemplateKinds)) << "120 different English names";
  EXPECT_EQ(chinese.size(), static_cast<std::size_t>(kTemplateKinds)) << "120 different Chinese names";
}

}  // namespace
