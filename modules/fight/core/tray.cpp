#include "modules/fight/core/tray.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_shapes.h"
#include "modules/fight/core/field_mesh.h"

namespace modules::fight::core {

namespace {

constexpr float kTile = 1.05f;      // the padded floor's tiles, about an element across
constexpr int kCellsPerTile = 4;    // grid cells per tile side: fine enough for the shading
constexpr float kSeamShade = 0.9f;  // the seams between tiles
constexpr float kEdgeShade = 0.9f;  // how far from a rim the floor is darkened
constexpr float kRoundness = 0.55f;

glm::vec4 Rgba(engine::Color c, float gloss) { return {c.r, c.g, c.b, gloss}; }

// A grid over the inside, each vertex shaded by its distance to the nearest rim, so the
// floor looks lit from the open top and shaded where the rims meet it; soft seams split it
// into padded tiles, so even a floor with a few things on it reads as the inside of a box.
engine::Mesh Floor(glm::vec2 min, glm::vec2 max, engine::Color centre, engine::Color edge) {
  engine::Mesh mesh;
  mesh.name = "tray_floor";
  const glm::vec2 size = max - min;
  const int tiles_x = std::max(1, static_cast<int>(std::lround(size.x / kTile)));
  const int tiles_z = std::max(1, static_cast<int>(std::lround(size.y / kTile)));
  const int nx = tiles_x * kCellsPerTile;
  const int nz = tiles_z * kCellsPerTile;
  for (int j = 0; j <= nz; ++j) {
    for (int i = 0; i <= nx; ++i) {
      const float x = min.x + size.x * static_cast<float>(i) / nx;
      const float z = min.y + size.y * static_cast<float>(j) / nz;
      const float reach = std::min({x - min.x, max.x - x, z - min.y, max.y - z});
      const float t = std::clamp(reach / kEdgeShade, 0.0f, 1.0f);
      engine::Color c = engine::Color::Lerp(edge, centre, t * (2.0f - t));
      const bool seam =
          (i % kCellsPerTile == 0 && i > 0 && i < nx) || (j % kCellsPerTile == 0 && j > 0 && j < nz);
      if (seam) c = c * engine::Color{kSeamShade, kSeamShade, kSeamShade, 1};
      mesh.positions.push_back({x, 0.0f, z});
      mesh.normals.push_back({0, 1, 0});
      mesh.uvs.push_back({static_cast<float>(i) / nx, static_cast<float>(j) / nz});
      mesh.colors.push_back(Rgba(c, 0.35f));
    }
  }
  const auto row = static_cast<std::uint32_t>(nx + 1);
  for (int j = 0; j < nz; ++j) {
    for (int i = 0; i < nx; ++i) {
      const std::uint32_t a = static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
      // Clockwise seen from above, as every mesh of the engine.
      mesh.indices.insert(mesh.indices.end(), {a, a + row, a + 1, a + 1, a + row, a + row + 1});
    }
  }
  return mesh;
}

void Show(engine::GameObject& tray, const char* child, engine::Mesh mesh, glm::vec3 at) {
  engine::Transform* part = tray.transform().Find(child);
  if (part == nullptr) {
    engine::Log::Error("Tray '{}': the template lacks its child '{}'", tray.name(), child);
    return;
  }
  part->SetLocalPosition(at);
  if (auto* filter = part->gameObject().GetComponent<engine::MeshFilter>())
    filter->SetMesh(std::make_shared<engine::Mesh>(std::move(mesh)));
}

}  // namespace

void Tray::Describe(engine::ComponentType<Tray>& type) {
  type.Name("Tray")
      .Field("rimColor", &Tray::rimColor_)
      .Field("floorColor", &Tray::floorColor_)
      .Field("edgeColor", &Tray::edgeColor_);
}

void Tray::Fit(glm::vec2 min, glm::vec2 max) {
  min_ = min;
  max_ = max;
  const glm::vec2 size = max - min;
  if (size.x <= 0 || size.y <= 0) return;
  const float w = kRimWidth;
  const glm::vec4 rim = Rgba(rimColor_, 1.0f);

  engine::Mesh rims;
  rims.name = "tray_rims";
  auto bar = [&](glm::vec3 extent, glm::vec3 centre) {
    AppendPart(rims, engine::shapes::RoundedBox(extent, kRoundness, 3), centre, rim);
  };
  const float cx = (min.x + max.x) * 0.5f;
  const float cz = (min.y + max.y) * 0.5f;
  // The near and far rims run the whole width, over the corners; the sides fit between.
  bar({size.x + 2 * w, kFarRim, w}, {cx, kFarRim * 0.5f, max.y + w * 0.5f});
  bar({size.x + 2 * w, kNearRim, w}, {cx, kNearRim * 0.5f, min.y - w * 0.5f});
  for (float side : {-1.0f, 1.0f}) {
    const float x = side < 0 ? min.x - w * 0.5f : max.x + w * 0.5f;
    bar({w, kSideRim, size.y + w * 0.2f}, {x, kSideRim * 0.5f, cz});
  }

  engine::Mesh body = engine::shapes::RoundedBox({size.x + 2 * w, kBodyDepth, size.y + 2 * w}, 0.4f, 3);
  body.name = "tray_body";
  Show(gameObject(), "floor", Floor(min, max, floorColor_, edgeColor_), {0, 0.002f, 0});
  Show(gameObject(), "rims", std::move(rims), {0, 0, 0});
  Show(gameObject(), "body", std::move(body), {cx, -kBodyDepth * 0.5f, cz});
}

}  // namespace modules::fight::core
