#include "engine/ui/text.h"

#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Text::Describe(ComponentType<Text>& type) {
  type.Name("Text")
      .Inherit<Graphic>()
      .Field("text", &Text::text_)
      .Field("font", &Text::font_)
      .Field("fontSize", &Text::font_size_)
      .Field("lineSpacing", &Text::line_spacing_)
      .Field("horizontalAlign", &Text::horizontal_align_)
      .Field("verticalAlign", &Text::vertical_align_)
      .Field("horizontalOverflow", &Text::horizontal_overflow_)
      .Field("verticalOverflow", &Text::vertical_overflow_)
      .Field("bestFit", &Text::best_fit_)
      .Field("bestFitMinSize", &Text::best_fit_min_size_)
      .Field("bestFitMaxSize", &Text::best_fit_max_size_);
}

void Text::Awake() {
  if (Runtime* runtime = Runtime::Current()) ui_ = &runtime->Get<UiSystem>();
}

const TextMeasurer& Text::measurer() const {
  return ui_ != nullptr ? ui_->textMeasurer() : EstimateTextMeasurer::Instance();
}

TextStyle Text::style() const {
  TextStyle style;
  style.font = font_;
  style.font_size = static_cast<float>(font_size_);
  style.line_spacing = line_spacing_;
  style.horizontal = horizontal_align_;
  style.vertical = vertical_align_;
  style.horizontal_overflow = horizontal_overflow_;
  style.vertical_overflow = vertical_overflow_;
  style.best_fit = best_fit_;
  style.min_size = best_fit_min_size_;
  style.max_size = best_fit_max_size_;
  return style;
}

TextLayout Text::Layout() const {
  RectTransform* rt = rectTransform();
  Rect rect = rt != nullptr ? rt->rect() : Rect{};
  return LayoutText(text_, style(), rect, measurer());
}

float Text::preferredWidth() const { return PreferredTextSize(text_, style(), measurer()).x; }

float Text::preferredHeight() const {
  RectTransform* rt = rectTransform();
  float width = rt != nullptr && horizontal_overflow_ == HorizontalOverflow::kWrap ? rt->rect().width : kUnlimitedWidth;
  return PreferredTextSize(text_, style(), measurer(), width).y;
}

void Text::AppendDrawItems(UiRenderList& list, const UiDrawState& state) {
  RectTransform* rt = rectTransform();
  Color color = DrawColor(state.alpha);
  if (rt == nullptr || text_.empty() || color.a <= 0) return;
  Rect local = rt->rect();
  const TextMeasurer& m = state.measurer != nullptr ? *state.measurer : measurer();
  TextLayout layout = LayoutText(text_, style(), local, m);
  if (layout.lines.empty()) return;

  UiTextRun run;
  run.text = text_;
  run.font = font_;
  run.font_size = layout.font_size;
  run.pixel_size = layout.font_size * PixelScale(state.world);
  run.rect = ScreenBounds(state.world, local);
  run.horizontal = horizontal_align_;
  run.vertical = vertical_align_;
  run.line_spacing = line_spacing_;
  run.wrap = horizontal_overflow_ == HorizontalOverflow::kWrap;
  for (TextLine& line : layout.lines) run.lines.push_back({std::move(line.text), ScreenBounds(state.world, line.rect)});

  UiDrawItem item;
  item.kind = UiDrawItem::Kind::kText;
  item.color = color;
  item.clipped = state.clipped;
  item.clip = state.clip;
  item.text_index = static_cast<std::uint32_t>(list.texts.size());
  item.source = this;
  list.texts.push_back(std::move(run));
  list.items.push_back(std::move(item));
}

}  // namespace engine
