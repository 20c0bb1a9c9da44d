/*
 * Lays out a label's string in its rect and emits it as one text draw item. No layout is cached:
 * each Layout, preferred-size query and draw works from the current text, style and rect. Drawing
 * prefers the measurer in the draw state, then the UI system's; before Awake has set the UI
 * system, the estimate is used.
 */
#include "engine/ui/text.h"

#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Text::Describe(ComponentType<Text>& type) {
  // Style entries go through setters because they live inside style_, and a member pointer of Text
  // cannot name a nested member.
  type.Name("Text")
      .Inherit<Graphic>()
      .Field("text", &Text::text_)
      .Property("font", &Text::SetFont)
      .Property("fontSize", &Text::SetFontSize)
      .Property("lineSpacing", &Text::SetLineSpacing)
      .Property("horizontalAlign", &Text::SetHorizontalAlign)
      .Property("verticalAlign", &Text::SetVerticalAlign)
      .Property("horizontalOverflow", &Text::SetHorizontalOverflow)
      .Property("verticalOverflow", &Text::SetVerticalOverflow)
      .Property("bestFit", &Text::SetBestFit)
      .Property("bestFitMinSize", &Text::SetBestFitMinSize)
      .Property("bestFitMaxSize", &Text::SetBestFitMaxSize);
}

void Text::Awake() { ui_ = &runtime().Get<UiSystem>(); }

const TextMeasurer& Text::measurer() const {
  return ui_ != nullptr ? ui_->textMeasurer() : EstimateTextMeasurer::Instance();
}

TextLayout Text::Layout() const {
  RectTransform* rt = rectTransform();
  Rect rect = rt != nullptr ? rt->rect() : Rect{};
  return LayoutText(text_, style(), rect, measurer());
}

float Text::preferredWidth() const { return PreferredTextSize(text_, style(), measurer()).x; }

float Text::preferredHeight() const {
  RectTransform* rt = rectTransform();
  // Without wrapping the width is unlimited, so only hard breaks add to the height.
  float width = rt != nullptr && style_.horizontal_overflow == HorizontalOverflow::kWrap ? rt->rect().width
                                                                                         : kUnlimitedWidth;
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
  run.font = style_.font;
  run.font_size = layout.font_size;
  // Uses the size the layout settled on, which best fit may have changed from the style's; size 28
  // at a pixel scale of 2 gives 56.
  run.pixel_size = layout.font_size * PixelScale(state.world);
  run.rect = ScreenBounds(state.world, local);
  run.horizontal = style_.horizontal;
  run.vertical = style_.vertical;
  run.line_spacing = style_.line_spacing;
  run.wrap = style_.horizontal_overflow == HorizontalOverflow::kWrap;
  for (TextLine& line : layout.lines)
    run.lines.push_back({std::move(line.text), ScreenBounds(state.world, line.rect)});

  UiDrawItem item;
  item.kind = UiDrawItem::Kind::kText;
  item.color = color;
  item.clipped = state.clipped;
  item.clip = state.clip;
  // Read before the push below, so it is the index this run is about to get.
  item.text_index = static_cast<std::uint32_t>(list.texts.size());
  item.source = this;
  list.texts.push_back(std::move(run));
  list.items.push_back(std::move(item));
}

}  // namespace engine
