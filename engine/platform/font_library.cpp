/*
 * Opens fonts with SDL_ttf, measures text with them and turns a line of text into a white texture.
 * Each request resolves its font to a list of opened faces through FacesOf and Open, which keeps
 * them cached by file and pixel size. Runs then cuts the text into stretches that one face can
 * draw; Width and DrawLine both use it, so measuring and drawing choose the same faces. A line in
 * a single face goes straight through Rasterise, a mixed one is put together on one surface, and
 * both end in ToTexture.
 */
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
  // This body runs before the members are destroyed, so the font closes while `source` still holds
  // its bytes.
  ~Face() {
    if (font != nullptr) TTF_CloseFont(font);
  }
};

FontLibrary::FontLibrary(Loader loader, std::shared_ptr<const FontFaces> faces)
    : chains_(std::move(faces)), loader_(std::move(loader)) {
  // TTF_Init counts its users, so every library pairs it with its own TTF_Quit.
  if (TTF_Init() != 0) Log::Error("text: SDL_ttf does not start: {}", TTF_GetError());
}

FontLibrary::~FontLibrary() {
  // Left to member destruction, the faces would close only after TTF_Quit, when SDL_ttf may
  // already be shut down.
  faces_.clear();
  TTF_Quit();
}

// The size is clamped before the key is made, so 0 and 1 share one face. Successes are cached per
// size, failures per font name.
FontLibrary::Face* FontLibrary::Open(const std::string& font, int pixels) {
  pixels = std::max(1, pixels);
  auto key = std::make_pair(font, pixels);
  if (auto it = faces_.find(key); it != faces_.end()) return it->second.get();
  // One failure bars the font at every size for the library's life, which keeps the error to one
  // log line and the loader from being asked again.
  if (failed_.count(font) != 0) return nullptr;
  std::shared_ptr<Font> source = loader_ ? loader_(font) : nullptr;
  if (!source || source->bytes.empty()) {
    Log::Error("text: font '{}' is missing or empty; its labels are not drawn", font);
    failed_.insert(font);
    return nullptr;
  }
  // The stream only points at the bytes and copies nothing. The 1 passed to the open call below
  // hands the stream to SDL_ttf, which closes it even when opening fails.
  SDL_RWops* bytes = SDL_RWFromConstMem(source->bytes.data(), static_cast<int>(source->bytes.size()));
  TTF_Font* opened = TTF_OpenFontIndexRW(bytes, 1, pixels, 0);
  if (opened == nullptr) {
    Log::Error("text: font '{}' does not open: {}", font, TTF_GetError());
    failed_.insert(font);
    return nullptr;
  }
  TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
  auto face = std::make_unique<Face>();
  face->source = std::move(source);
  face->font = opened;
  // The map owns each face through a pointer and drops it only in the destructor, so a returned
  // Face* stays valid while more are added.
  return faces_.emplace(key, std::move(face)).first->second.get();
}

std::vector<FontLibrary::Face*> FontLibrary::FacesOf(const std::string& font, int pixels) {
  std::vector<Face*> opened;
  for (const std::string& file : chains_ ? chains_->Of(font) : std::vector<std::string>{font}) {
    // A file that does not open is skipped, so the front of the list is the first face that
    // opened, not necessarily the first one named.
    if (Face* face = Open(file, pixels)) opened.push_back(face);
  }
  return opened;
}

// `faces` must not be empty, because the fallback takes its front; callers check that first.
FontLibrary::Face* FontLibrary::FaceFor(const std::vector<Face*>& faces, char32_t code_point) {
  for (Face* face : faces) {
    if (TTF_GlyphIsProvided32(face->font, static_cast<Uint32>(code_point)) != 0) return face;
  }
  return faces.front();  // the first face shows its own "missing" box
}

// With 'a' and 'b' in face A and 'X' only in face B, "ab X" gives the runs "ab " and "X". A
// leading space has no run to join and is looked up like other characters.
std::vector<FontLibrary::Run> FontLibrary::Runs(const std::vector<Face*>& faces, std::string_view utf8) {
  std::vector<Run> runs;
  for (const utf8::CodePoint& point : utf8::Decode(utf8)) {
    // Spaces stay with the run they are in, so a line of one script stays one run.
    Face* face = point.value == U' ' && !runs.empty() ? runs.back().face : FaceFor(faces, point.value);
    if (runs.empty() || runs.back().face != face) runs.push_back({face, {}});
    runs.back().text.append(utf8.substr(point.offset, point.length));
  }
  return runs;
}

bool FontLibrary::Has(const std::string& font, int pixels) { return !FacesOf(font, pixels).empty(); }

float FontLibrary::LineSkip(const std::string& font, int pixels) {
  std::vector<Face*> faces = FacesOf(font, pixels);
  return faces.empty() ? 0.0f : static_cast<float>(TTF_FontLineSkip(faces.front()->font));
}

float FontLibrary::LineHeight(const std::string& font, int pixels) {
  std::vector<Face*> faces = FacesOf(font, pixels);
  return faces.empty() ? 0.0f : static_cast<float>(TTF_FontHeight(faces.front()->font));
}

float FontLibrary::Advance(const std::string& font, int pixels, char32_t code_point) {
  std::vector<Face*> faces = FacesOf(font, pixels);
  int advance = 0;
  // The empty check comes first and stops FaceFor from running without a face.
  if (faces.empty() || TTF_GlyphMetrics32(FaceFor(faces, code_point)->font, static_cast<Uint32>(code_point),
                                          nullptr, nullptr, nullptr, nullptr, &advance) != 0) {
    return 0.0f;
  }
  return static_cast<float>(advance);
}

// Kerning applies inside a run only, since each run is measured by its own face and the widths are
// added.
float FontLibrary::Width(const std::string& font, int pixels, std::string_view utf8) {
  std::vector<Face*> faces = FacesOf(font, pixels);
  if (faces.empty() || utf8.empty()) return 0.0f;
  int total = 0;
  for (const Run& run : Runs(faces, utf8)) {
    int w = 0;
    int h = 0;
    TTF_SizeUTF8(run.face->font, run.text.c_str(), &w, &h);
    total += w;
  }
  return static_cast<float>(total);
}

std::shared_ptr<Texture> FontLibrary::DrawLine(const std::string& font, int pixels, const std::string& line) {
  if (line.empty()) return nullptr;
  std::vector<Face*> faces = FacesOf(font, pixels);
  if (faces.empty()) return nullptr;
  std::vector<Run> runs = Runs(faces, line);
  if (runs.size() == 1) return Rasterise(runs.front().face, line, font);
  // Runs of different faces side by side on one baseline.
  std::vector<SDL_Surface*> drawn;
  int width = 0;
  int ascent = 0;
  int descent = 0;
  for (const Run& run : runs) {
    SDL_Surface* piece =
        TTF_RenderUTF8_Blended(run.face->font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (piece == nullptr) continue;
    drawn.push_back(piece);
    width += piece->w;
    ascent = std::max(ascent, TTF_FontAscent(run.face->font));
    // The part below the baseline is the piece's height less its ascent. Pieces with ascent 30,
    // height 38 and ascent 26, height 40 give a surface of 30 + 14 = 44 rows, with the second
    // placed 4 rows down.
    descent = std::max(descent, piece->h - TTF_FontAscent(run.face->font));
  }
  if (drawn.empty() || width <= 0) return nullptr;
  SDL_Surface* whole =
      SDL_CreateRGBSurfaceWithFormat(0, width, ascent + descent, 32, SDL_PIXELFORMAT_ARGB8888);
  if (whole == nullptr) {
    for (SDL_Surface* piece : drawn) SDL_FreeSurface(piece);
    return nullptr;
  }
  // Starts as clear white, so areas no piece covers have zero alpha.
  SDL_FillRect(whole, nullptr, SDL_MapRGBA(whole->format, 255, 255, 255, 0));
  int x = 0;
  std::size_t at = 0;
  for (const Run& run : runs) {
    if (at >= drawn.size()) break;
    SDL_Surface* piece = drawn[at++];
    // Without blending, the blit copies the piece's alpha as it is.
    SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_NONE);
    SDL_Rect place{x, ascent - TTF_FontAscent(run.face->font), piece->w, piece->h};
    SDL_BlitSurface(piece, nullptr, whole, &place);
    x += piece->w;
    SDL_FreeSurface(piece);
  }
  return ToTexture(whole, line);
}

std::shared_ptr<Texture> FontLibrary::Rasterise(Face* face, const std::string& line,
                                                const std::string& font) {
  SDL_Surface* drawn = TTF_RenderUTF8_Blended(face->font, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (drawn == nullptr) {
    Log::Error("text: cannot draw '{}' in font '{}': {}", line, font, TTF_GetError());
    return nullptr;
  }
  return ToTexture(drawn, line);
}

// `drawn` is freed right after the conversion, even when that fails, so callers must not touch it
// again.
std::shared_ptr<Texture> FontLibrary::ToTexture(SDL_Surface* drawn, const std::string& line) {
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
    // Rows are stepped by pitch, in bytes, because a surface row may be padded beyond width * 4.
    const auto* source = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(argb->pixels) + row * argb->pitch);
    // Flips the rows: in a picture 10 high, source row 0 lands in row 9.
    std::uint8_t* out = &texture->pixels[static_cast<std::size_t>(argb->h - 1 - row) * argb->w * 4];
    // Only the alpha byte is written, the colour staying at the 255 filled in above. Alpha is the
    // top byte of an ARGB pixel, so 0x80FFFFFF gives 128.
    for (int column = 0; column < argb->w; ++column)
      out[column * 4 + 3] = static_cast<std::uint8_t>(source[column] >> 24);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return texture;
}

}  // namespace engine
