// What the page's tests read of the running game, called from the page's script:
//   Module.ccall('glint_state', 'string')
// Points are in the game's screen pixels, from the bottom-left, with the screen's size, so the
// caller can turn them into the canvas's CSS pixels.
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/field_bot.h"
#include "app/game_state.h"
#include "compui/qo_btns.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/screen.h"
#include "modules/fight/core/collect.h"
#include "modules/fight/core/element.h"
#include "modules/fight/core/factory.h"
#include "modules/fight/core/fight_field.h"
#include "modules/mainui/main_view.h"

namespace {

using modules::fight::FightField;

const char* Answer(const nlohmann::json& value) {
  static std::string text;  // the caller copies it before the next call
  text = value.dump();
  return text.c_str();
}

nlohmann::json Point(glm::vec2 at) {
  return {{"x", at.x}, {"y", at.y}, {"width", engine::Screen::width()}, {"height", engine::Screen::height()}};
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* glint_state() { return Answer(nlohmann::json::parse(app::GameStateJson())); }

// The centre of the home screen's start button, or null when home is not on show.
EMSCRIPTEN_KEEPALIVE const char* glint_start_button() {
  modules::mainui::MainView* home = app::HomeOnShow();
  qoro::compui::QoBtns* button = home != nullptr ? home->_btnGoGo.Get() : nullptr;
  engine::RectTransform* rect = button != nullptr ? button->gameObject().rectTransform() : nullptr;
  if (rect == nullptr) return Answer(nullptr);
  const auto corners = rect->GetWorldCorners();
  return Answer(Point({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2}));
}

// A point where a tap reaches a live element of the field first, or null.
EMSCRIPTEN_KEEPALIVE const char* glint_element_point() {
  FightField* field = FightField::Find();
  Factory* factory = field != nullptr ? field->factory() : nullptr;
  if (factory == nullptr) return Answer(nullptr);
  for (const auto& element : factory->elements()) {
    if (!element || element->stat() != Element::Stat::LIVE) continue;
    if (std::optional<glm::vec2> point = app::FieldBot::ReachPoint(*element)) return Answer(Point(*point));
  }
  return Answer(nullptr);
}

// How many elements sit in the collect bar; -1 without a field.
EMSCRIPTEN_KEEPALIVE int glint_bar_count() {
  FightField* field = FightField::Find();
  Collect* bar = field != nullptr ? field->collect() : nullptr;
  if (bar == nullptr) return -1;
  int count = 0;
  for (const auto& element : bar->elements()) count += element ? 1 : 0;
  return count;
}
}
