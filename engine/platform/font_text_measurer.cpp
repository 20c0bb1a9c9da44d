/*
 * Answers the UI's text measurements from real fonts and installs that measurer in a runtime's UI.
 * Each query first checks that the font opens at the reference size; if not, the estimate answers,
 * otherwise the library's figure is scaled linearly to the asked size. Only advances are cached
 * here.
 */
#include "engine/platform/font_text_measurer.h"

#include "engine/assets/asset_store.h"
#include "engine/core/runtime.h"
#include "engine/ui/ui_system.h"

namespace engine {

FontTextMeasurer::FontTextMeasurer(std::shared_ptr<FontLibrary> fonts) : fonts_(std::move(fonts)) {}

bool FontTextMeasurer::Usable(const std::string& font) const { return fonts_->Has(font, kReferencePixels); }

float FontTextMeasurer::Advance(std::string_view font, float size, char32_t code_point) const {
  std::string name(font);
  if (!Usable(name)) return EstimateTextMeasurer::Instance().Advance(font, size, code_point);
  // The faces behind a font may have changed, so every cached advance is dropped.
  if (generation_ != fonts_->generation()) {
    advances_.clear();
    generation_ = fonts_->generation();
  }
  // The separator keeps font "a1" with code 23 apart from font "a" with code 123.
  std::string key = name + '\x1f' + std::to_string(static_cast<std::uint32_t>(code_point));
  auto it = advances_.find(key);
  if (it == advances_.end()) {
    it = advances_.emplace(std::move(key), fonts_->Advance(name, kReferencePixels, code_point)).first;
  }
  // An advance of 32 at the reference 64 becomes 8 at size 16.
  return it->second * size / kReferencePixels;
}

float FontTextMeasurer::LineHeight(std::string_view font, float size) const {
  std::string name(font);
  if (!Usable(name)) return EstimateTextMeasurer::Instance().LineHeight(font, size);
  return fonts_->LineSkip(name, kReferencePixels) * size / kReferencePixels;
}

float FontTextMeasurer::Width(std::string_view font, float size, std::string_view utf8) const {
  std::string name(font);
  if (!Usable(name)) return EstimateTextMeasurer::Instance().Width(font, size, utf8);
  return fonts_->Width(name, kReferencePixels, utf8) * size / kReferencePixels;
}

std::shared_ptr<FontLibrary> UseFontMetrics(Runtime& runtime) {
  AssetStore& assets = runtime.Get<AssetStore>();
  UiSystem& ui = runtime.Get<UiSystem>();
  // The loader holds a reference to the asset store, which must outlive any font loading through
  // this library.
  auto fonts = std::make_shared<FontLibrary>(
      [&assets](const std::string& path) { return assets.LoadFont(path); }, ui.fontFaces());
  ui.SetTextMeasurer(std::make_shared<FontTextMeasurer>(fonts));
  return fonts;
}

}  // namespace engine
