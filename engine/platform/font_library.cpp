#include "engine/platform/font_library.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/ui/utf8.h"

namespace engine {

struct FontLibrary::Face {
  std::shared_ptr<Font> source;  // TTF reads glyphs from these bytes while the face is open
  TTF_Font* font = nullptr;
  ~Face() {
    if (font != nullptr) TTF_CloseFont(font);
  }
};

FontLibrary::FontLibrary(Loader loader) : loader_(std::move(loader)) {
  // TTF_Init counts its users, so every library pairs it with its own TTF_Quit.
  if (TTF_Init() != 0) Log::Error("text: SDL_ttf does not start: {}", TTF_GetError());
}

FontLibrary::~FontLibrary() {
  faces_.clear();
  TTF_Quit();
}

FontLibrary::Face* FontLibrary::Open(const std::string& font, int pixels) {
  pixels = std::max(1, pixels);
  auto key = std::make_pair(font, pixels);
  if (auto it = faces_.find(key); it != faces_.end()) return it->second.get();
  if (failed_.count(font) != 0) return nullptr;
  std::shared_ptr<Font> source = loader_ ? loader_(font) : nullptr;
  if (!source || source->bytes.empty()) {
    Log::Error("text: font '{}' is missing or empty; its labels are not drawn", font);
    failed_.insert(font);
    return nullptr;
  }
  SDL_RWops* bytes = SDL_RWFromConstMem(source->bytes.data(), static_cast<int>(source->bytes.size()));
  // A collection's second face, the one the UI font has always been drawn in; a single font's only one.
  const bool collection = source->bytes.size() >= 4 && std::memcmp(source->bytes.data(), "ttcf", 4) == 0;
  TTF_Font* opened = TTF_OpenFontIndexRW(bytes, collection ? 1 : 0, pixels, 0);
  if (opened == nullptr) {
    Log::Error("text: font '{}' does not open: {}", font, TTF_GetError());
    failed_.insert(font);
    return nullptr;
  }
  TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
  auto face = std::make_unique<Face>();
  face->source = std::move(source);
  face->font = opened;
  return faces_.emplace(key, std::move(face)).first->second.get();
}

void FontLibrary::SetFallback(const std::string& font, std::string fallback,
                              std::function<void()> on_missing) {
  fallbacks_[font] = Fallback{std::move(fallback), std::move(on_missing)};
}

void FontLibrary::FallbackArrived() {
  for (auto& [font, fallback] : fallbacks_) {
    fallback.arrived = true;
    failed_.erase(fallback.font);
  }
  ++generation_;
}

FontLibrary::Face* FontLibrary::FaceFor(const std::string& font, int pixels, std::string_view text) {
  Face* face = Open(font, pixels);
  auto it = fallbacks_.find(font);
  if (face == nullptr || it == fallbacks_.end()) return face;
  bool lacks = false;
  for (const utf8::CodePoint& code : utf8::Decode(text)) {
    if (TTF_GlyphIsProvided32(face->font, static_cast<Uint32>(code.value)) == 0) {
      lacks = true;
      break;
    }
  }
  if (!lacks) return face;
  Fallback& fallback = it->second;
  if (fallback.arrived) {
    if (Face* whole = Open(fallback.font, pixels)) return whole;
  } else if (!fallback.told) {
    fallback.told = true;
    Log::Info("text: font '{}' lacks characters of \"{}\"; its fallback '{}' is fetched", font, text,
              fallback.font);
    if (fallback.on_missing) fallback.on_missing();
  }
  return face;
}

bool FontLibrary::Has(const std::string& font, int pixels) { return Open(font, pixels) != nullptr; }

float FontLibrary::LineSkip(const std::string& font, int pixels) {
  Face* face = Open(font, pixels);
  return face ? static_cast<float>(TTF_FontLineSkip(face->font)) : 0.0f;
}

float FontLibrary::LineHeight(const std::string& font, int pixels) {
  Face* face = Open(font, pixels);
  return face ? static_cast<float>(TTF_FontHeight(face->font)) : 0.0f;
}

float FontLibrary::Advance(const std::string& font, int pixels, char32_t code_point) {
  std::string one;
  utf8::Append(one, code_point);
  Face* face = FaceFor(font, pixels, one);
  int advance = 0;
  if (face == nullptr || TTF_GlyphMetrics32(face->font, static_cast<Uint32>(code_point), nullptr, nullptr,
                                            nullptr, nullptr, &advance) != 0) {
    return 0.0f;
  }
  return static_cast<float>(advance);
}

float FontLibrary::Width(const std::string& font, int pixels, std::string_view utf8) {
  Face* face = FaceFor(font, pixels, utf8);
  if (face == nullptr || utf8.empty()) return 0.0f;
  std::string line(utf8);
  int w = 0;
  int h = 0;
  TTF_SizeUTF8(face->font, line.c_str(), &w, &h);
  return static_cast<float>(w);
}

std::shared_ptr<Texture> FontLibrary::DrawLine(const std::string& font, int pixels, const std::string& line) {
  if (line.empty()) return nullptr;
  Face* face = FaceFor(font, pixels, line);
  if (face == nullptr) return nullptr;
  SDL_Surface* drawn = TTF_RenderUTF8_Blended(face->font, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (drawn == nullptr) {
    Log::Error("text: cannot draw '{}' in font '{}': {}", line, font, TTF_GetError());
    return nullptr;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(drawn);
  if (argb == nullptr) return nullptr;

  auto texture = std::make_shared<Texture>();
  texture->path = "text:" + line.substr(0, 40);
  texture->width = argb->w;
  texture->height = argb->h;
  texture->pixels.assign(static_cast<std::size_t>(argb->w) * argb->h * 4, 255);
  SDL_LockSurface(argb);
  for (int row = 0; row < argb->h; ++row) {
    const auto* source = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(argb->pixels) + row * argb->pitch);
    std::uint8_t* out = &texture->pixels[static_cast<std::size_t>(argb->h - 1 - row) * argb->w * 4];
    for (int column = 0; column < argb->w; ++column)
      out[column * 4 + 3] = static_cast<std::uint8_t>(source[column] >> 24);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return texture;
}

}  // namespace engine
