#include "engine/platform/font_library.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/log.h"

namespace engine {

struct FontLibrary::Face {
  TTF_Font* font = nullptr;
  ~Face() {
    if (font != nullptr) TTF_CloseFont(font);
  }
};

FontLibrary::FontLibrary(std::string asset_root) : asset_root_(std::move(asset_root)) {
  // TTF_Init counts its users, so every library pairs it with its own TTF_Quit.
  if (TTF_Init() != 0) Log::Error("text: SDL_ttf does not start: {}", TTF_GetError());
}

FontLibrary::~FontLibrary() {
  faces_.clear();
  TTF_Quit();
}

std::optional<std::string> FontLibrary::Resolve(const std::string& font) const {
  namespace fs = std::filesystem;
  fs::path relative(font);
  if (relative.is_absolute() || std::find(relative.begin(), relative.end(), "..") != relative.end()) {
    return std::nullopt;
  }
  for (const char* extension : {".ttc", ".ttf", ".otf", ""}) {
    fs::path candidate = fs::path(asset_root_) / (font + extension);
    std::error_code error;
    if (fs::is_regular_file(candidate, error)) return candidate.string();
  }
  return std::nullopt;
}

FontLibrary::Face* FontLibrary::Open(const std::string& font, int pixels) {
  auto key = std::make_pair(font, pixels);
  if (auto it = faces_.find(key); it != faces_.end()) return it->second.get();
  if (failed_.count(font) != 0) return nullptr;
  auto file = Resolve(font);
  if (!file) {
    Log::Error("text: font '{}' not found under the asset root '{}'", font, asset_root_);
    failed_.insert(font);
    return nullptr;
  }
  TTF_Font* opened = TTF_OpenFontIndex(file->c_str(), pixels, 0);
  if (opened == nullptr) {
    Log::Error("text: font '{}' ({}) does not open: {}", font, *file, TTF_GetError());
    failed_.insert(font);
    return nullptr;
  }
  auto face = std::make_unique<Face>();
  face->font = opened;
  return faces_.emplace(key, std::move(face)).first->second.get();
}

std::optional<FontMetrics> FontLibrary::Metrics(const std::string& font, int pixels) {
  Face* face = Open(font, std::max(1, pixels));
  if (face == nullptr) return std::nullopt;
  FontMetrics metrics;
  metrics.line_height = static_cast<float>(TTF_FontLineSkip(face->font));
  TTF_Font* ttf = face->font;
  metrics.width = [ttf](std::string_view text) {
    if (text.empty()) return 0.0f;
    std::string line(text);
    int w = 0;
    int h = 0;
    TTF_SizeUTF8(ttf, line.c_str(), &w, &h);
    return static_cast<float>(w);
  };
  return metrics;
}

bool FontLibrary::DrawLine(const std::string& font, int size, const std::string& line, std::uint8_t* pixels,
                           int width, int height, int x, int top) {
  if (line.empty()) return true;
  Face* face = Open(font, std::max(1, size));
  if (face == nullptr) return false;
  SDL_Surface* drawn = TTF_RenderUTF8_Blended(face->font, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (drawn == nullptr) {
    Log::Error("text: cannot draw '{}' in font '{}': {}", line, font, TTF_GetError());
    return false;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(drawn);
  if (argb == nullptr) return false;
  SDL_LockSurface(argb);
  for (int row = 0; row < argb->h; ++row) {
    int y = height - 1 - (top + row);  // bottom-up rows
    if (y < 0 || y >= height) continue;
    const auto* source = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                               row * argb->pitch);
    for (int column = 0; column < argb->w; ++column) {
      int px = x + column;
      if (px < 0 || px >= width) continue;
      std::uint8_t alpha = static_cast<std::uint8_t>(source[column] >> 24);
      std::uint8_t* out = pixels + (static_cast<std::size_t>(y) * width + px) * 4;
      out[0] = out[1] = out[2] = 255;
      out[3] = std::max(out[3], alpha);
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return true;
}

}  // namespace engine
