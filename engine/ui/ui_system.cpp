/*
 * Walks the canvas hierarchies in two directions: forwards to build the draw list, backwards to
 * find the graphic under a point, so that hits agree with what is drawn on top. Both walks pass
 * group state down by value, which keeps one branch from affecting its siblings. Presses reported
 * by the event system clear the selection and the keyboard focus, and typed text goes to the
 * focused field during the input phase. Screen changes are synced before input, hit tests and
 * drawing.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/events/event_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_parts.h"

namespace engine {

namespace {

template <class T, class Visit>
void ForEachEnabled(const std::vector<T*>& parts, Visit visit) {
  for (T* part : parts) {
    if (part->enabled()) visit(*part);
  }
}

// What the canvas groups from the root down to a node add up to. Alpha 0.5 inside alpha 0.5 gives
// 0.25, while an inner group that ignores its parents with alpha 0.8 starts again at 0.8.
struct GroupState {
  float alpha = 1;
  bool blocks = true;

  void Apply(const CanvasGroup& group) {
    if (group.ignoreParentGroups()) {
      alpha = group.alpha();
      blocks = group.blocksRaycasts();
    } else {
      alpha *= group.alpha();
      blocks = blocks && group.blocksRaycasts();
    }
  }
};

// Inverse of the in-plane part of `world`; false when the node is squashed flat.
bool ToLocal(const glm::mat4& world, glm::vec2 screen, glm::vec2& local) {
  // glm matrices are column-major: (a, b) is the image of the local x axis and (c, d) that of the
  // local y axis.
  float a = world[0][0], b = world[0][1], c = world[1][0], d = world[1][1];
  float det = a * d - b * c;
  if (std::abs(det) < 1e-12f) return false;
  glm::vec2 q = screen - glm::vec2(world[3][0], world[3][1]);
  // With scale 2 and translation (100, 50), the point (120, 70) gives q = (20, 20) and det = 4, so
  // local is (10, 10).
  local = {(d * q.x - c * q.y) / det, (-b * q.x + a * q.y) / det};
  return true;
}

// A node without a RectTransform contains no point. On true, local holds the point in the node's
// own space.
bool InsideRect(const GameObject& node, const glm::mat4& world, glm::vec2 screen, glm::vec2& local) {
  RectTransform* rt = node.rectTransform();
  return rt != nullptr && ToLocal(world, screen, local) && rt->rect().Contains(local);
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Clamping gives rects that do not meet a zero size instead of a negative one: spans 0..10 and
  // 20..30 yield x = 20, width 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Graphic* HitNode(GameObject& node, const glm::mat4& parent_world, GroupState groups, glm::vec2 screen) {
  if (!node.activeSelf()) return nullptr;
  glm::mat4 world = parent_world * node.transform().localMatrix();
  const UiParts& parts = FindUiParts(node);
  ForEachEnabled(parts.groups, [&](const CanvasGroup& g) { groups.Apply(g); });
  glm::vec2 local;
  bool masked = false;
  ForEachEnabled(parts.masks, [&](const Mask&) { masked = true; });
  // A miss on the mask's rect rules out the whole subtree, the node's own graphics included.
  if (masked && !InsideRect(node, world, screen, local)) return nullptr;

  // Children are drawn over their parent and later siblings over earlier ones, so the last child
  // is asked first and the node's own graphics come last.
  for (int i = node.childCount() - 1; i >= 0; --i) {
    if (Graphic* hit = HitNode(*node.GetChild(i), world, groups, screen)) return hit;
  }
  // Tested only after the children, because a group below that ignores its parents can block hits
  // again.
  if (!groups.blocks) return nullptr;
  Graphic* found = nullptr;
  ForEachEnabled(parts.graphics, [&](Graphic& g) {
    // A later match replaces an earlier one, since later graphics of the node are drawn on top.
    // InsideRect fills local before HitTest reads it.
    if (g.raycastTarget() && InsideRect(node, world, screen, local) && g.HitTest(local)) found = &g;
  });
  return found;
}

// Groups and state are copies, so the alpha, transform and clip set here reach this node's
// descendants but not its siblings.
void DrawNode(GameObject& node, const glm::mat4& parent_world, GroupState groups, UiDrawState state,
              const InputField* focused, UiRenderList& out) {
  if (!node.activeSelf()) return;
  state.world = parent_world * node.transform().localMatrix();
  const UiParts& parts = FindUiParts(node);
  ForEachEnabled(parts.groups, [&](const CanvasGroup& g) { groups.Apply(g); });
  state.alpha = groups.alpha;

  bool masked = false;
  bool show_graphic = true;
  ForEachEnabled(parts.masks, [&](const Mask& m) {
    masked = true;
    show_graphic = show_graphic && m.showMaskGraphic();
  });
  if (show_graphic) {
    ForEachEnabled(parts.graphics, [&](Graphic& g) {
      g.AppendDrawItems(out, state);
      // The caret follows its text at once, which puts it above the text and below the node's
      // children.
      if (focused != nullptr && focused->textComponent() == &g) focused->AppendCaret(out, state);
    });
  }

  // The clip is narrowed after the node's own graphics were added, so they are clipped by the
  // masks of ancestors only and the children by this one as well.
  if (masked && node.rectTransform() != nullptr) {
    Rect own = ScreenBounds(state.world, node.rectTransform()->rect());
    state.clip = state.clipped ? Intersect(state.clip, own) : own;
    state.clipped = true;
  }
  for (int i = 0; i < node.childCount(); ++i)
    DrawNode(*node.GetChild(i), state.world, groups, state, focused, out);
}

// The parent's world matrix of a canvas root (identity for a scene root).
glm::mat4 ParentWorld(const Canvas& canvas) {
  Transform* up = canvas.transform().parent();
  return up != nullptr ? up->localToWorldMatrix() : glm::mat4(1.0f);
}

}  // namespace

UiSystem::UiSystem(Runtime& runtime) : runtime_(runtime), events_(runtime.Get<EventSystem>()) {
  events_.AddRaycaster(this);
  press_listener_ =
      events_.AddPressListener([this](const PointerEventData& event) { OnPress(event.target.Get()); });
}

// The event system was made before this one, so it is still there.
UiSystem::~UiSystem() {
  events_.RemovePressListener(press_listener_);
  events_.RemoveRaycaster(this);
}

// Adding a canvas again keeps its first position, and with it its place in the drawing order.
void UiSystem::AddCanvas(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end())
    canvases_.emplace_back(canvas);
}

// Also clears out references whose canvas is already gone.
void UiSystem::RemoveCanvas(Canvas* canvas) {
  std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c.Get() == canvas; });
}

Canvas* UiSystem::canvas() const {
  for (const Ref<Canvas>& c : canvases_) {
    if (c) return c.Get();
  }
  return nullptr;
}

void UiSystem::SyncScreen() {
  for (const Ref<Canvas>& c : canvases_) {
    if (c && !c->MatchesScreen()) c->Refresh();
  }
}

Graphic* UiSystem::GraphicAt(glm::vec2 screen_point) {
  SyncScreen();
  // Overlay canvases are drawn last, so they are searched first; within each pass the newest
  // canvas comes first.
  for (bool overlay : {true, false}) {
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
      Canvas* canvas = it->Get();
      if (canvas == nullptr || !canvas->isActiveAndEnabled() || canvas->overlay() != overlay) continue;
      if (Graphic* hit = HitNode(canvas->gameObject(), ParentWorld(*canvas), {}, screen_point)) return hit;
    }
  }
  return nullptr;
}

std::optional<RaycastHit> UiSystem::Raycast(glm::vec2 screen_point) {
  Graphic* hit = GraphicAt(screen_point);
  if (hit == nullptr) return std::nullopt;
  return RaycastHit{&hit->gameObject(), 0.0f, {screen_point.x, screen_point.y, 0.0f}};
}

const UiRenderList& UiSystem::BuildRenderList() {
  BuildRenderList(list_);
  return list_;
}

void UiSystem::BuildRenderList(UiRenderList& out) {
  out.Clear();
  SyncScreen();
  UiDrawState state;
  state.measurer = &textMeasurer();
  std::size_t overlay_first = 0;
  for (bool overlay : {false, true}) {
    // After the loop this holds the item count from before the overlay pass. With 12 ordinary
    // items and 3 overlay ones it is 12, and overlay_count becomes 3.
    overlay_first = out.items.size();
    for (const Ref<Canvas>& ref : canvases_) {
      Canvas* canvas = ref.Get();
      if (canvas == nullptr || !canvas->isActiveAndEnabled() || canvas->overlay() != overlay) continue;
      DrawNode(canvas->gameObject(), ParentWorld(*canvas), {}, state, focused_.Get(), out);
    }
  }
  out.overlay_count = out.items.size() - overlay_first;
}

const TextMeasurer& UiSystem::textMeasurer() const {
  return measurer_ ? *measurer_ : EstimateTextMeasurer::Instance();
}

void UiSystem::SetTextMeasurer(std::shared_ptr<const TextMeasurer> measurer) {
  measurer_ = std::move(measurer);
}

void UiSystem::SetSelected(Selectable* selectable) {
  Selectable* before = selected_.Get();
  if (before == selectable) return;
  // Stored before the hooks run, so a hook that asks for the selection sees the new one.
  selected_ = selectable;
  if (before != nullptr) before->OnDeselect();
  // A deselect hook may have selected something else meanwhile.
  if (selectable != nullptr && selected_.Get() == selectable) selectable->OnSelect();
}

// Climbs from the pressed object to the nearest one with an active selectable, so a press on a
// button's label counts as a press on the button. A null target leaves pressed null, which drops
// both selection and focus. Nothing is selected here.
void UiSystem::OnPress(GameObject* target) {
  Selectable* pressed = nullptr;
  for (GameObject* at = target; at != nullptr && pressed == nullptr; at = at->parent()) {
    ForEachEnabled(FindUiParts(*at).selectables, [&](Selectable& s) {
      if (pressed == nullptr && s.isActiveAndEnabled()) pressed = &s;
    });
  }
  if (selected_.Get() != nullptr && selected_.Get() != pressed) SetSelected(nullptr);
  if (InputField* field = focused_.Get(); field != nullptr && field != pressed) field->DeactivateInputField();
}

void UiSystem::SetFocusedField(InputField* field) {
  InputField* before = focused_.Get();
  if (before == field) return;
  // The new field is stored first, so code reached from the old field's deactivation already reads
  // the new focus.
  focused_ = field;
  if (before != nullptr) before->DeactivateInputField();
}

std::optional<Rect> UiSystem::textInputRect() const {
  InputField* field = focused_.Get();
  RectTransform* rt = field != nullptr ? field->gameObject().rectTransform() : nullptr;
  if (rt == nullptr) return std::nullopt;
  return ScreenBounds(rt->localToWorldMatrix(), rt->rect());
}

void UiSystem::OnInput() {
  SyncScreen();
  // Taken before the enabled check, so text taken while events are off is dropped.
  std::vector<TextInput> typed = runtime_.input().TakeText();
  if (!events_.enabled()) return;
  for (const TextInput& input : typed) {
    // Read again for each input, because receiving one may move or end the focus; once no field
    // has it, the remaining text is dropped.
    InputField* field = focused_.Get();
    if (field == nullptr) break;
    field->Receive(input);
  }
}

void UiSystem::OnEndOfFrame() {
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  // An object looked up before frame 240 but not between frames 240 and 360 loses its cached parts
  // at 360.
  if (Time::frameCount() % kForgetPartsEvery == 0) ForgetUnusedUiParts();
}

}  // namespace engine
