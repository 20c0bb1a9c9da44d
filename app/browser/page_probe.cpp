// What the page's tests read of the running game, called from the page's script:
//   Module.ccall('glint_state', 'string')
// Points are in the game's screen pixels, from the bottom-left, with the screen's size, so the
// caller can turn them into the canvas's CSS pixels.
#include <emscripten.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/field_bot.h"
#include "app/game_state.h"
#include "bridge/desktop/desktop_host.h"
#include "bridge/desktop/host_overlay.h"
#include "bridge/host_player.h"
#include "compui/managers/qo_wind_ctrl.h"
#include "compui/qo_btns.h"
#include "compui/qo_wind.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/platform/browser/browser_page.h"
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

std::optional<glm::vec2> Centre(engine::GameObject* object) {
  engine::RectTransform* rect = object != nullptr ? object->rectTransform() : nullptr;
  if (rect == nullptr) return std::nullopt;
  const auto corners = rect->GetWorldCorners();
  return glm::vec2((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* glint_state() { return Answer(nlohmann::json::parse(app::GameStateJson())); }

// The centre of the home screen's start button, or null when home is not on show.
EMSCRIPTEN_KEEPALIVE const char* glint_start_button() {
  modules::mainui::MainView* home = app::HomeOnShow();
  qoro::compui::QoBtns* button = home != nullptr ? home->_btnGoGo.Get() : nullptr;
  std::optional<glm::vec2> centre = Centre(button != nullptr ? &button->gameObject() : nullptr);
  return centre ? Answer(Point(*centre)) : Answer(nullptr);
}

// The centre of the button called `name` in the window on top of the "popop" layer, or null.
EMSCRIPTEN_KEEPALIVE const char* glint_window_button(const char* name) {
  engine::Runtime* runtime = engine::Runtime::Current();
  engine::GameObject* layer = runtime != nullptr ? runtime->scene().Find("RootUI/popop") : nullptr;
  auto* windows = layer != nullptr ? layer->GetComponent<qoro::compui::managers::QoWindCtrl>() : nullptr;
  if (windows == nullptr || windows->windows().empty()) return Answer(nullptr);
  engine::GameObject* found = windows->windows().back()->gameObject().FindInDescendants(name);
  if (found == nullptr || !found->activeInHierarchy()) return Answer(nullptr);
  std::optional<glm::vec2> centre =
      Centre(found->GetComponent<qoro::compui::QoBtns>() != nullptr ? found : nullptr);
  return centre ? Answer(Point(*centre)) : Answer(nullptr);
}

// The centre of the active button called `name` anywhere in the UI (the HUD's, the home
// screen's), or null.
EMSCRIPTEN_KEEPALIVE const char* glint_ui_button(const char* name) {
  engine::Runtime* runtime = engine::Runtime::Current();
  engine::GameObject* root = runtime != nullptr ? runtime->scene().Find("RootUI") : nullptr;
  engine::GameObject* found = root != nullptr ? root->FindInDescendants(name) : nullptr;
  if (found == nullptr || !found->activeInHierarchy()) return Answer(nullptr);
  std::optional<glm::vec2> centre =
      Centre(found->GetComponent<qoro::compui::QoBtns>() != nullptr ? found : nullptr);
  return centre ? Answer(Point(*centre)) : Answer(nullptr);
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
  std::optional<glm::vec2> centre = Centre(overlay->gameObject().FindInDescendants("btnClose"));
  return centre ? Answer(Point(*centre)) : Answer(nullptr);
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

// The frames run since the last call and their mean cost in milliseconds.
EMSCRIPTEN_KEEPALIVE const char* glint_frame_times() {
  const engine::BrowserFrameTimes times = engine::TakeBrowserFrameTimes();
  return Answer(
      {{"frames", times.frames}, {"mean_ms", times.frames > 0 ? times.milliseconds / times.frames : 0.0}});
}
}
