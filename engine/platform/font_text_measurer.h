#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/platform/font_library.h"
#include "engine/ui/text_measurer.h"

namespace engine {

class Runtime;

// The UI's text measurer on real font metrics. Fonts are measured once at a reference size
// and scaled, so layout in canvas units matches what the renderer draws in pixels. A font
// that does not open falls back to the estimate.
class FontTextMeasurer final : public TextMeasurer {
 public:
  static constexpr int kReferencePixels = 64;

  explicit FontTextMeasurer(std::shared_ptr<FontLibrary> fonts);

  float Advance(std::string_view font, float size, char32_t code_point) const override;
  float LineHeight(std::string_view font, float size) const override;
  float Width(std::string_view font, float size, std::string_view utf8) const override;

 private:
  bool Usable(const std::string& font) const;

  std::shared_ptr<FontLibrary> fonts_;
  // Measuring is logically const; the caches fill on first use.
  mutable std::unordered_map<std::string, float> advances_;
  mutable std::uint64_t generation_ = 0;
};

// Fonts from the runtime's asset store, drawn with its UI's font faces, and the UI measuring
// with them: a window's text back-end uses the library; a headless run that must lay text out
// as a window would (the label check) only installs it.
std::shared_ptr<FontLibrary> UseFontMetrics(Runtime& runtime);

}  // namespace engine
