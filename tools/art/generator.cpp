#include "tools/art/generator.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tools/art/png_file.h"

namespace tools::art {

Canvas Render(const SpriteSpec& spec, FontSet& fonts) {
  const std::vector<Layer> layers = BuildLayers(spec, fonts);
  Canvas canvas(spec.width, spec.height);
  Painter painter(canvas);
  for (const Layer& layer : layers) painter.Paint(layer);
  return canvas;
}

std::string SidecarJson(const SpriteSpec& spec) {
  if (spec.texture || (!spec.border && !spec.pivot)) return {};
  const glm::vec4 border = spec.border.value_or(glm::vec4(0));
  const glm::vec2 pivot = spec.pivot.value_or(glm::vec2(0.5f));
  nlohmann::ordered_json sidecar;
  sidecar["rect"] = {0, 0, spec.width, spec.height};
  sidecar["border"] = {border.x, border.y, border.z, border.w};
  sidecar["pivot"] = {pivot.x, pivot.y};
  return sidecar.dump() + "\n";
}

GenerateResult Generate(const Catalog& catalog, const std::string& root,
                        const std::function<void(const SpriteSpec&, const Canvas&)>& onRendered) {
  GenerateResult result;
  FontSet fonts(catalog.fonts);
  for (const SpriteSpec& spec : catalog.sprites) {
    try {
      const Canvas canvas = Render(spec, fonts);
      const std::filesystem::path png = std::filesystem::path(root) / (spec.path + ".png");
      std::filesystem::create_directories(png.parent_path());
      if (!WritePng(png.string(), canvas.width(), canvas.height(), canvas.ToRgba8())) {
        result.errors.push_back(spec.origin + ": cannot write " + png.string());
        continue;
      }
      result.written.push_back(spec.path + ".png");
      const std::string sidecar = SidecarJson(spec);
      const std::string sidecarPath = spec.path + ".sprite.json";
      if (!sidecar.empty()) {
        std::ofstream out(std::filesystem::path(root) / sidecarPath, std::ios::binary);
        out << sidecar;
        if (!out) {
          result.errors.push_back(spec.origin + ": cannot write " + sidecarPath);
          continue;
        }
        result.written.push_back(sidecarPath);
      } else {
        // A sidecar left from an older description would slice a picture that is no longer sliced.
        std::filesystem::remove(std::filesystem::path(root) / sidecarPath);
      }
      if (onRendered) onRendered(spec, canvas);
    } catch (const std::exception& e) {
      result.errors.push_back(spec.origin + ": " + e.what());
    }
  }
  return result;
}

}  // namespace tools::art
