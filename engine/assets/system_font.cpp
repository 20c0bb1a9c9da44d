/*
 * Looks for a CJK font at fixed system locations and loads a font file's raw bytes into a Font,
 * without parsing them.
 */
#include "engine/assets/system_font.h"

#include <array>
#include <system_error>

#include "engine/assets/file_bytes.h"
#include "engine/core/log.h"

namespace engine {

std::optional<std::filesystem::path> FindSystemCjkFont() {
  static const std::array<const char*, 3> kCandidates{
      "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
      "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
      "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
  };
  // Array order is the preference; the first regular file wins.
  for (const char* candidate : kCandidates) {
    // With an error_code, a failed lookup counts as false and does not throw.
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return std::filesystem::path(candidate);
  }
  return std::nullopt;
}

std::shared_ptr<Font> LoadFontFile(const std::filesystem::path& file) {
  std::string error;
  auto bytes = ReadFileBytes(file, error);
  if (!bytes) {
    Log::Error("font '{}': {}", file.string(), error);
    return nullptr;
  }
  auto font = std::make_shared<Font>();
  // The stem drops folder and extension: "/fonts/main.ttc" gives "main".
  font->path = file.stem().string();
  font->file = file.string();
  font->bytes = std::move(*bytes);
  return font;
}

}  // namespace engine
