#include "engine/assets/image_decoder.h"

#include <fmt/format.h>
#include <png.h>

#include <nlohmann/json.hpp>

#include "engine/assets/json_values.h"

namespace engine {

std::shared_ptr<Texture> DecodePng(std::span<const std::uint8_t> bytes, std::string path,
                                   std::string& error) {
  // Only PNG: a file of another format (or a few stray bytes) is refused before anything is read.
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
    error = "not a PNG file (no PNG signature)";
    return nullptr;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // Reads the header only; the picture's size is known before a pixel is allocated.
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
    error = fmt::format("not a readable PNG ({})", image.message);
    png_image_free(&image);
    return nullptr;
  }
  if (image.width == 0 || image.height == 0 || image.width > kMaxImageSide || image.height > kMaxImageSide) {
    error = fmt::format("the picture is {}x{}; pictures must be 1 to {} pixels on a side", image.width,
                        image.height, kMaxImageSide);
    png_image_free(&image);
    return nullptr;
  }
  image.format = PNG_FORMAT_RGBA;
  auto texture = std::make_shared<Texture>();
  texture->path = std::move(path);
  texture->width = static_cast<int>(image.width);
  texture->height = static_cast<int>(image.height);
  texture->pixels.resize(PNG_IMAGE_SIZE(image));
  // A negative stride fills the rows bottom-up, as textures keep them.
  const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  if (png_image_finish_read(&image, nullptr, texture->pixels.data(), stride, nullptr) == 0) {
    error = fmt::format("not a readable PNG ({})", image.message);
    png_image_free(&image);
    return nullptr;
  }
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
    error = fmt::format("border [{}, {}, {}, {}] does not fit the {}x{} sprite", b.x, b.y, b.z, b.w,
                        out.rect.width, out.rect.height);
    return false;
  }
  sprite = std::move(out);
  return true;
}

}  // namespace engine
