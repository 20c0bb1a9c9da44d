#pragma once

#include <string_view>

namespace engine {

// Font metrics for laying out text labels. The renderer owns the real fonts and installs a
// measurer built on them (UiSystem::SetTextMeasurer); headless runs use the estimate below.
// Sizes and results are in the caller's units and scale linearly with `size`.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;

  // Horizontal advance of one code point.
  virtual float Advance(std::string_view font, float size, char32_t code_point) const = 0;
  // Distance between the baselines of two lines at line spacing 1.
  virtual float LineHeight(std::string_view font, float size) const = 0;
  // Width of a whole line; override where kerning makes it differ from the sum of advances.
  virtual float Width(std::string_view font, float size, std::string_view utf8) const;
};

// Font-independent guess: wide (CJK, full-width) characters are one em, a space 0.3 em,
// anything else 0.55 em; lines are 1.2 em apart.
class EstimateTextMeasurer final : public TextMeasurer {
 public:
  static constexpr float kWide = 1.0f;
  static constexpr float kSpace = 0.3f;
  static constexpr float kNarrow = 0.55f;
  static constexpr float kLine = 1.2f;

  float Advance(std::string_view font, float size, char32_t code_point) const override;
  float LineHeight(std::string_view font, float size) const override;

  static const EstimateTextMeasurer& Instance();
};

// Characters that take a full em and may break a line on either side.
bool IsWideCharacter(char32_t code_point);

}  // namespace engine
