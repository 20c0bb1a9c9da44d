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
  const std::string& font() const { return font_; }
  void SetFont(std::string font) { font_ = std::move(font); }
  int fontSize() const { return font_size_; }
  void SetFontSize(int size) { font_size_ = size; }
  float lineSpacing() const { return line_spacing_; }
  void SetLineSpacing(float spacing) { line_spacing_ = spacing; }
  HorizontalAlign horizontalAlign() const { return horizontal_align_; }
  void SetHorizontalAlign(HorizontalAlign align) { horizontal_align_ = align; }
  VerticalAlign verticalAlign() const { return vertical_align_; }
  void SetVerticalAlign(VerticalAlign align) { vertical_align_ = align; }
  HorizontalOverflow horizontalOverflow() const { return horizontal_overflow_; }
  void SetHorizontalOverflow(HorizontalOverflow overflow) { horizontal_overflow_ = overflow; }
  VerticalOverflow verticalOverflow() const { return vertical_overflow_; }
  void SetVerticalOverflow(VerticalOverflow overflow) { vertical_overflow_ = overflow; }
  bool bestFit() const { return best_fit_; }
  void SetBestFit(bool best_fit) { best_fit_ = best_fit; }
  int bestFitMinSize() const { return best_fit_min_size_; }
  int bestFitMaxSize() const { return best_fit_max_size_; }
  void SetBestFitSizes(int min_size, int max_size) {
    best_fit_min_size_ = min_size;
    best_fit_max_size_ = max_size;
  }

  TextStyle style() const;
  // The text laid out in the current rect (local space).
  TextLayout Layout() const;
  // Size of the text on one line per paragraph, and its height when wrapped at the rect's width.
  float preferredWidth() const;
  float preferredHeight() const;

  void AppendDrawItems(UiRenderList& list, const UiDrawState& state) override;

 protected:
  void Awake() override;

  std::string text_;
  std::string font_ = "font/main";
  int font_size_ = 28;
  float line_spacing_ = 1;
  HorizontalAlign horizontal_align_ = HorizontalAlign::kCenter;
  VerticalAlign vertical_align_ = VerticalAlign::kMiddle;
  HorizontalOverflow horizontal_overflow_ = HorizontalOverflow::kWrap;
  VerticalOverflow vertical_overflow_ = VerticalOverflow::kOverflow;
  bool best_fit_ = false;
  int best_fit_min_size_ = 10;
  int best_fit_max_size_ = 40;

 private:
  const TextMeasurer& measurer() const;

  UiSystem* ui_ = nullptr;
};

}  // namespace engine
