/*
 * Leads the player through a short list of elements by darkening the screen except for a hole over
 * the current one. Show stores the list, subscribes to FIGHT_NEXT_GUIDE and takes the first step;
 * further steps arrive as that notification and run DoNext. Update projects the current element
 * every frame and has Place move the masks and the text line when it has shifted. A finished list,
 * a vanished element or a missing camera leads to End, which unsubscribes and destroys the guide.
 */
#include "modules/fight/fight_guide_view.h"

#include <algorithm>
#include <limits>

#include "compui/qo_comp_ui.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "modules/fight/core/element.h"
#include "modules/fight/core/fight_field.h"
#include "modules/fight/guide_masks.h"
#include "modules/layer/layer_name.h"

namespace modules::fight {

namespace {

// Between the guide's line and the elements it keeps clear of, in design units.
constexpr float kTipGap = 24;

}  // namespace

void FightGuideView::Describe(engine::ComponentType<FightGuideView>& type) {
  type.Name("FightGuideView")
      .Field("_imgT", &FightGuideView::_imgT)
      .Field("_imgB", &FightGuideView::_imgB)
      .Field("_imgL", &FightGuideView::_imgL)
      .Field("_imgR", &FightGuideView::_imgR)
      .Field("_imgH", &FightGuideView::_imgH)
      .Field("_txtTip", &FightGuideView::_txtTip);
}

// The list and the step must be set before DoNext, which raises -1 to 0 and may end the guide at
// once, as it does for an empty list. Without a Game nothing starts: the step stays at -1 and
// Update does nothing.
void FightGuideView::Show(std::vector<engine::Ref<Element>> lisEles) {
  Game* game = Game::Ins();
  if (game == nullptr) return;
  game->RegNotf(mvc::Notf::FIGHT_NEXT_GUIDE, qoro::Bind(this, &FightGuideView::DoNext));
  _listening = true;
  game->Send(mvc::Notf::ADD_LAYER_UI, &transform(), modules::layer::LayerName::GUIDE);
  _lisEles = std::move(lisEles);
  _step = -1;
  DoNext();
}

void FightGuideView::DoNext() {
  _step += 1;
  // The list may hold more elements than there are steps, because RowsBox measures the whole of
  // it; a shorter list ends the guide early.
  if (_step >= STEPS || _step >= static_cast<int>(_lisEles.size())) {
    End();
    return;
  }
  glm::vec2 point;
  if (!Target(point)) {
    engine::Log::Error("FightGuideView: target {} of the guide is gone; the guide ends", _step);
    End();
    return;
  }
  Place(point.x, point.y);
}

void FightGuideView::Update() {
  if (_step < 0 || _step >= STEPS) return;
  // The level was left or built again: its elements went, and the guide goes with them.
  glm::vec2 point;
  if (!Target(point)) {
    End();
    return;
  }
  // Place stores the point it is given in _hole, so an exact comparison is enough to lay the masks
  // again only when the target has moved on screen.
  if (point != _hole) Place(point.x, point.y);
}

bool FightGuideView::Target(glm::vec2& point) const {
  if (_step < 0 || _step >= static_cast<int>(_lisEles.size()) || !_lisEles[_step]) return false;
  const Element& element = *_lisEles[_step];
  if (element.stat() != Element::Stat::LIVE) {
    point = _hole;  // on its way: the hole stays
    return true;
  }
  float scale = 0;
  engine::Camera* camera = FieldCamera(scale);
  if (camera == nullptr) return false;
  point = glm::vec2(camera->WorldToScreenPoint(element.transform().position())) * scale;
  return true;
}

engine::Camera* FightGuideView::FieldCamera(float& scale) const {
  FightField* field = FightField::Find();
  engine::Camera* camera = field != nullptr ? field->camera() : nullptr;
  if (camera == nullptr || engine::Screen::width() <= 0) return nullptr;
  // One factor serves both axes: a screen with twice as many pixels across as W gives 0.5. On a
  // null return scale is left untouched.
  scale = static_cast<float>(qoro::compui::QoCompUI::W) / engine::Screen::width();
  return camera;
}

bool FightGuideView::RowsBox(glm::vec2& lo, glm::vec2& hi) const {
  float scale = 0;
  engine::Camera* camera = FieldCamera(scale);
  if (camera == nullptr) return false;
  // The box starts inside out, so the first projected corner replaces both ends.
  lo = glm::vec2(std::numeric_limits<float>::max());
  hi = -lo;
  bool any = false;
  for (const engine::Ref<Element>& element : _lisEles) {
    if (!element || element->stat() != Element::Stat::LIVE) continue;
    const auto [a, b] = element->LocalBounds();
    const glm::mat4 world = element->transform().localToWorldMatrix();
    for (int corner = 0; corner < 8; ++corner) {
      // The three bits of corner pick the low or high end on each axis: 5 is binary 101 and gives
      // b.x, a.y, b.z. All eight are projected because on a turned element any of them may be the
      // outermost on screen.
      const glm::vec3 p((corner & 1) ? b.x : a.x, (corner & 2) ? b.y : a.y, (corner & 4) ? b.z : a.z);
      const glm::vec2 at = glm::vec2(camera->WorldToScreenPoint(glm::vec3(world * glm::vec4(p, 1)))) * scale;
      lo = glm::min(lo, at);
      hi = glm::max(hi, at);
    }
    any = true;
  }
  return any;
}

void FightGuideView::Place(float d, float e) {
  _hole = {d, e};
  // The guide covers its layer, which is the design size; its own rect says so even before
  // the start-up has fixed the design height.
  float W = static_cast<float>(qoro::compui::QoCompUI::W);
  float H = static_cast<float>(qoro::compui::QoCompUI::H);
  if (auto* self = gameObject().GetComponent<engine::RectTransform>(); self && self->rect().height > 0) {
    W = self->rect().width;
    H = self->rect().height;
  }
  GuideMasks{_imgT, _imgB, _imgL, _imgR, _imgH}.Place({W, H}, {d, e}, HOLE);
  if (engine::RectTransform* tip = _txtTip.Get()) {
    const float half = tip->sizeDelta().x / 2 + 16;
    const float x = std::clamp(d, std::min(half, W / 2), std::max(W - half, W / 2)) - d;
    // The line stands clear of every element in play, so it hides nothing it talks about:
    // over the rows, or under them where the top of the screen (below the notch) is too near.
    const float reach = tip->sizeDelta().y / 2 + kTipGap;
    const int pixels = engine::Screen::height();
    // The notch is in pixels and H in design units, so it is taken as a share of the height: 90 of
    // 3000 pixels with H = 1500 leaves 1455.
    const float top = pixels > 0 ? H * static_cast<float>(pixels - engine::Screen::notch()) / pixels : H;
    glm::vec2 lo, hi;
    float y = 0;
    if (RowsBox(lo, hi)) {
      y = hi.y + 2 * reach <= top ? hi.y + reach : lo.y - reach;
    } else {
      // With no element in play to measure, the line keeps to the hole: 150 above its centre, or
      // 190 below when e + 190 would pass H.
      const float above = HOLE + 70;
      y = e + (e + above + 40 > H ? -above - 40 : above);
    }
    tip->SetAnchoredPosition({x, y - e});
  }
}

void FightGuideView::End() {
  if (_listening) {
    if (Game* game = Game::Ins())
      game->DegNotf(mvc::Notf::FIGHT_NEXT_GUIDE, qoro::Bind(this, &FightGuideView::DoNext), false);
    _listening = false;
  }
  // Puts the step out of Update's range, should a frame still reach the guide before its
  // destruction takes effect.
  _step = STEPS;
  engine::Destroy(&gameObject());
}

// Covers destruction that did not come through End, so the game is not left with a handler bound
// to a dead guide. After End the flag is already down and nothing is removed twice.
void FightGuideView::OnDestroy() {
  if (_listening) {
    if (Game* game = Game::Ins())
      game->DegNotf(mvc::Notf::FIGHT_NEXT_GUIDE, qoro::Bind(this, &FightGuideView::DoNext), false);
    _listening = false;
  }
}

}  // namespace modules::fight
