// What the page's tests read of the running game, called from the page's script:
//   Module.ccall('glint_state', 'string')
// Points are in the game's screen pixels, from the bottom-left, with the screen's size, so the
// caller can turn them into the canvas's CSS pixels.
#include <emscripten.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/field_bot.h"
#include "app/game_state.h"
#include "bridge/desktop/desktop_host.h"
#include "bridge/desktop/host_overlay.h"
#include "bridge/host_player.h"
#include "compui/qo_btns.h"
#include "compui/qo_wind.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/platform/browser/browser_page.h"
#include "engine/platform/desktop_window.h"
#include "engine/platform/font_library.h"
#include "engine/render/camera.h"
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

// The centre of `object` as a point, or null when it has none.
const char* CentreOf(engine::GameObject* object) {
  std::optional<glm::vec2> centre = object != nullptr ? app::ScreenCentre(*object) : std::nullopt;
  return centre ? Answer(Point(*centre)) : Answer(nullptr);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* glint_state() {
  static std::string state;  // as Answer's text
  state = app::GameStateJson();
  return state.c_str();
}

// The centre of the home screen's start button, or null when home is not on show.
EMSCRIPTEN_KEEPALIVE const char* glint_start_button() {
  modules::mainui::MainView* home = app::HomeOnShow();
  qoro::compui::QoBtns* button = home != nullptr ? home->_btnGoGo.Get() : nullptr;
  return CentreOf(button != nullptr ? &button->gameObject() : nullptr);
}

// The centre of the button called `name` in the window on top, or null.
EMSCRIPTEN_KEEPALIVE const char* glint_window_button(const char* name) {
  qoro::compui::QoWind* window = app::TopWindow();
  qoro::compui::QoBtns* button = window != nullptr ? app::WindowButton(*window, name) : nullptr;
  return CentreOf(button != nullptr ? &button->gameObject() : nullptr);
}

// The centre of the active button called `name` anywhere in the UI (the HUD's, the home
// screen's), or null.
EMSCRIPTEN_KEEPALIVE const char* glint_ui_button(const char* name) {
  engine::Runtime* runtime = engine::Runtime::Current();
  engine::GameObject* root = runtime != nullptr ? runtime->scene().Find("RootUI") : nullptr;
  engine::GameObject* found = root != nullptr ? root->FindInDescendants(name) : nullptr;
  const bool button = found != nullptr && found->activeInHierarchy() &&
                      found->GetComponent<qoro::compui::QoBtns>() != nullptr;
  return CentreOf(button ? found : nullptr);
}

// The centre of the close button of the page host's overlay (an advert or a video) once it
// can be closed; null without one.
EMSCRIPTEN_KEEPALIVE const char* glint_host_close() {
  engine::Runtime* runtime = engine::Runtime::Current();
  auto host = runtime != nullptr ? std::dynamic_pointer_cast<bridge::DesktopHost>(
                                       runtime->Get<bridge::HostPlayer>().currentActivity())
                                 : nullptr;
  bridge::HostOverlay* overlay = host != nullptr ? host->overlay() : nullptr;
  if (overlay == nullptr || !overlay->closable()) return Answer(nullptr);
  return CentreOf(overlay->gameObject().FindInDescendants("btnClose"));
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

// Where the elements in the collect bar are on screen, or null without a field.
EMSCRIPTEN_KEEPALIVE const char* glint_bar() {
  FightField* field = FightField::Find();
  Collect* bar = field != nullptr ? field->collect() : nullptr;
  const engine::Camera* camera = field != nullptr ? field->camera() : nullptr;
  if (bar == nullptr || camera == nullptr) return Answer(nullptr);
  nlohmann::json points = nlohmann::json::array();
  for (const auto& element : bar->elements()) {
    if (!element) continue;
    const glm::vec3 screen = camera->WorldToScreenPoint(element->transform().position());
    points.push_back(Point({screen.x, screen.y}));
  }
  return Answer(points);
}

// `text` drawn as a label of the UI font at 32 pixels: its width and its ink (the coverage of
// its pixels added up), or null without a window.
EMSCRIPTEN_KEEPALIVE const char* glint_text_ink(const char* text) {
  engine::Runtime* runtime = engine::Runtime::Current();
  engine::DesktopWindow* window = runtime != nullptr ? runtime->Find<engine::DesktopWindow>() : nullptr;
  engine::FontLibrary* fonts = window != nullptr ? window->fonts() : nullptr;
  std::shared_ptr<engine::Texture> drawn =
      fonts != nullptr ? fonts->DrawLine("font/main", 32, text) : nullptr;
  if (!drawn) return Answer(nullptr);
  double ink = 0;
  for (std::size_t i = 3; i < drawn->pixels.size(); i += 4) ink += drawn->pixels[i] / 255.0;
  return Answer({{"width", drawn->width}, {"ink", std::round(ink)}});
}

// The frames run since the last call, their mean and longest cost in milliseconds.
EMSCRIPTEN_KEEPALIVE const char* glint_frame_times() {
  const engine::BrowserFrameTimes times = engine::TakeBrowserFrameTimes();
  return Answer({{"frames", times.frames},
                 {"mean_ms", times.frames > 0 ? times.milliseconds / times.frames : 0.0},
                 {"longest_ms", times.longest_ms}});
}
}
