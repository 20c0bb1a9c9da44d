#include "engine/assets/image_decoder.h"

#include <fmt/format.h>
#include <stb/stb_image.h>

#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/assets/json_values.h"

namespace engine {

std::shared_ptr<Texture> DecodePng(std::span<const std::uint8_t> bytes, std::string path, std::string& error) {
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
    error = "the file is too large";
    return nullptr;
  }
  int width = 0;
  int height = 0;
  int channels = 0;
  stbi_uc* pixels =
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  if (pixels == nullptr) {
    error = fmt::format("not a readable PNG ({})", stbi_failure_reason());
    return nullptr;
  }
  auto texture = std::make_shared<Texture>();
  texture->path = std::move(path);
  texture->width = width;
  texture->height = height;
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  texture->pixels.resize(row * static_cast<std::size_t>(height));
  // PNG rows run top-down; textures keep them bottom-up.
  for (int y = 0; y < height; ++y) {
    std::memcpy(texture->pixels.data() + static_cast<std::size_t>(height - 1 - y) * row,
                pixels + static_cast<std::size_t>(y) * row, row);
  }
  stbi_image_free(pixels);
  return texture;
}

Sprite WholeSprite(std::shared_ptr<Texture> texture, std::string path) {
  Sprite sprite;
  sprite.path = std::move(path);
  sprite.rect = Rect{0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
  sprite.texture = std::move(texture);
  return sprite;
}

bool ApplySpriteSidecar(const nlohmann::json& sidecar, Sprite& sprite, std::string& error) {
  if (!sidecar.is_object()) {
    error = "expected {\"rect\": [x, y, w, h], \"border\": [l, b, r, t], \"pivot\": [x, y]}";
    return false;
  }
  Sprite out = sprite;
  const float width = static_cast<float>(sprite.texture->width);
  const float height = static_cast<float>(sprite.texture->height);
  for (const auto& [key, value] : sidecar.items()) {
    std::string why;
    if (key == "rect") {
      auto rect = ReadVec4(value, why);
      if (!rect) {
        error = "rect: " + why;
        return false;
      }
      if (rect->x < 0 || rect->y < 0 || rect->z <= 0 || rect->w <= 0 || rect->x + rect->z > width ||
          rect->y + rect->w > height) {
        error = fmt::format("rect {} does not lie inside the {}x{} picture", Quote(value), width, height);
        return false;
      }
      out.rect = Rect{rect->x, rect->y, rect->z, rect->w};
    } else if (key == "border") {
      auto border = ReadVec4(value, why);
      if (!border) {
        error = "border: " + why;
        return false;
      }
      out.border = *border;
    } else if (key == "pivot") {
      auto pivot = ReadVec2(value, why);
      if (!pivot) {
        error = "pivot: " + why;
        return false;
      }
      out.pivot = *pivot;
    } else {
      error = fmt::format("unknown key '{}' (expected rect, border, pivot)", key);
      return false;
    }
  }
  const glm::vec4 b = out.border;
  if (b.x < 0 || b.y < 0 || b.z < 0 || b.w < 0 || b.x + b.z > out.rect.width || b.y + b.w > out.rect.height) {
    error = fmt::format("border [{}, {}, {}, {}] does not fit the {}x{} sprite", b.x, b.y, b.z, b.w, out.rect.width,
                        out.rect.height);
    return false;
  }
  sprite = std::move(out);
  return true;
}

}  // namespace engine
