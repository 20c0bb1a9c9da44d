#pragma once

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine {

template <class T>
class ComponentType;

class UiSystem;

// A text label: UTF-8 text in a font (resource path) laid out in the rect. Layout uses the
// UI system's text measurer, so it works headless; the renderer draws the laid-out lines.
class Text : public Graphic {
 public:
  static void Describe(ComponentType<Text>& type);

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  const std::string& font() const { return style_.font; }
  void SetFont(std::string font) { style_.font = std::move(font); }
  int fontSize() const { return static_cast<int>(style_.font_size); }
  void SetFontSize(int size) { style_.font_size = static_cast<float>(size); }
  float lineSpacing() const { return style_.line_spacing; }
  void SetLineSpacing(float spacing) { style_.line_spacing = spacing; }
  HorizontalAlign horizontalAlign() const { return style_.horizontal; }
  void SetHorizontalAlign(HorizontalAlign align) { style_.horizontal = align; }
  VerticalAlign verticalAlign() const { return style_.vertical; }
  void SetVerticalAlign(VerticalAlign align) { style_.vertical = align; }
  HorizontalOverflow horizontalOverflow() const { return style_.horizontal_overflow; }
  void SetHorizontalOverflow(HorizontalOverflow overflow) { style_.horizontal_overflow = overflow; }
  VerticalOverflow verticalOverflow() const { return style_.vertical_overflow; }
  void SetVerticalOverflow(VerticalOverflow overflow) { style_.vertical_overflow = overflow; }
  bool bestFit() const { return style_.best_fit; }
  void SetBestFit(bool best_fit) { style_.best_fit = best_fit; }
  int bestFitMinSize() const { return style_.min_size; }
  int bestFitMaxSize() const { return style_.max_size; }
  void SetBestFitMinSize(int size) { style_.min_size = size; }
  void SetBestFitMaxSize(int size) { style_.max_size = size; }
  void SetBestFitSizes(int min_size, int max_size) {
    style_.min_size = min_size;
    style_.max_size = max_size;
  }

  const TextStyle& style() const { return style_; }
  // The text laid out in the current rect (local space).
  TextLayout Layout() const;
  // Size of the text on one line per paragraph, and its height when wrapped at the rect's width.
  float preferredWidth() const;
  float preferredHeight() const;

  void AppendDrawItems(UiRenderList& list, const UiDrawState& state) override;

 protected:
  void Awake() override;

  std::string text_;
  TextStyle style_{.font = "font/main"};

 private:
  const TextMeasurer& measurer() const;

  UiSystem* ui_ = nullptr;
};

}  // namespace engine
