/*
 * Turns drags, presses and scroll requests into one main-axis coordinate, `_nows`, and places the
 * grid from it. Requests, content changes and a snapping release set a target `_ends`, which is
 * either applied at once or left for LateUpdate to glide to; a drag writes both values directly.
 * LateUpdate runs one of three motions per frame (measuring drag speed, gliding, or coasting and
 * springing back), then refreshes the lazily filled window. The grid's own events lead back here
 * to refit it and choose a new target. Helpers that dereference the grid rely on their callers
 * having checked Ready.
 */
#include "compui/qo_list.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "compui/qo_grid.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/events/event_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/mask.h"

namespace qoro::compui {

namespace {

// Compared with squared lengths, so it stands for 0.00001 units of offset or units per second of
// speed.
constexpr float kRest = 1e-10f;

// A critically damped step from `current` towards `target` taking about `smoothTime`
// seconds, carrying `velocity` between calls; it never overshoots the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps the division below finite when the smoothing time is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // A rational approximation of exp(-x), which stays between 0 and 1 for any x from 0 up, so long
  // frames remain stable.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when the step passed the target: going from 0 to 10 with an output of 12, both sides are
  // true. The value then lands on the target and the speed is dropped.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = 0;
  }
  return output;
}

float Main(glm::vec2 v, bool horizontal) { return horizontal ? v.x : v.y; }

}  // namespace

void QoList::Describe(engine::ComponentType<QoList>& type) {
  type.Name("QoList")
      .Field("grid", &QoList::grid)
      .Field("m_Elasticity", &QoList::m_Elasticity)
      .Field("m_DecelerationRate", &QoList::m_DecelerationRate)
      .Field("_lazy", &QoList::_lazy)
      .Field("_immd", &QoList::_immd);
}

void QoList::InitGet() {
  // The child is looked up even when the template named a grid: without it there is no list.
  QoGrid* child = NeedPart<QoGrid>("QoGrid");
  // A missing child also clears a grid the template named, which leaves the list not ready.
  if (child == nullptr || !grid) grid = child;
  WaitChild({grid.Get()});
  QoCompUI::InitGet();
}

void QoList::InitSet() {
  if (GetComponent<engine::Mask>() == nullptr) gameObject().AddComponent<engine::Mask>();
  _last = glm::vec2(0.0f);
  _pros = XYProperty();
  // An inert grid (it logged why) has no rect to fit: the list stays still.
  _ready = grid && !grid->inert();
  if (_ready) {
    StyleGrid();
    grid->EvtClear.Add({this, &QoList::OnContentClear});
    grid->EvtChange.Add({this, &QoList::OnContentChange});
    // Called by hand once, so the grid is fitted and the target set without waiting for the first
    // change event. It does nothing unless `_ready` is already set.
    OnContentChange(grid.Get());
  }
  QoCompUI::InitSet();
}

// `_ready` is decided once in InitSet, while the grid reference can become null later, so both are
// tested.
bool QoList::Ready() const { return _ready && grid; }

void QoList::OnEnable() {
  // The listener keeps a Ref and resolves it on each press, so it does not depend on the list
  // outliving its registration.
  _pressListener = runtime().Get<engine::EventSystem>().AddPressListener(
      [ref = engine::Ref<QoList>(this)](const engine::PointerEventData& event) {
        if (QoList* list = ref.Get()) list->OnPress(event);
      });
}

void QoList::OnDisable() {
  if (_pressListener != 0) runtime().Get<engine::EventSystem>().RemovePressListener(_pressListener);
  _pressListener = 0;
  // Without this, a list disabled in mid-drag would still take LateUpdate's drag branch once
  // enabled again.
  _isDrag = false;
}

void QoList::SetSize(float W, float H) {
  QoCompUI::SetSize(W, H);
  if (Ready()) grid->SetSize(W, H);
}

// STYLE_NONE, or a negative `prec`, keeps the current setting. The grid is laid out again only
// when an axis is given.
void QoList::SetListStyle(int type, int lazy, float prec) {
  if (type != STYLE_NONE) {
    _type = type;
    _pros.SetType(type == QoListEnum::TYPE_X ? XYProperty::X : XYProperty::Y);
  }
  if (lazy != STYLE_NONE) _lazy = lazy;
  if (prec >= 0) _prec = prec;
  if ((type == QoListEnum::TYPE_X || type == QoListEnum::TYPE_Y) && Ready()) StyleGrid();
}

void QoList::SetListenChange(float chan, int immd) {
  if (Given(chan)) _chan = chan;
  if (immd != STYLE_NONE) _immd = immd;
}

void QoList::SetScrollStyle(float step, float avgs) {
  if (Given(step)) _step = step;
  if (Given(avgs)) _avgs = avgs;
}

// Lines follow each other along the main axis: rows going down, or columns going right.
void QoList::StyleGrid() {
  if (Horizontal())
    grid->SetGridStyle(STYLE_NONE, STYLE_NONE, QoGrid::D, QoGrid::R);
  else
    grid->SetGridStyle(STYLE_NONE, STYLE_NONE, QoGrid::R, QoGrid::D);
}

// The grid hangs from the list's top-left corner, as wide (or tall) as the view across the
// main axis and as long as its content along it.
void QoList::FitGrid() {
  engine::RectTransform& rect = grid->transform();
  if (rect.anchorMin() != glm::vec2(0, 1) || rect.anchorMax() != glm::vec2(0, 1) ||
      rect.pivot() != glm::vec2(0, 1)) {
    // Taken before the anchors move: with both anchors on one point sizeDelta is the size itself,
    // so writing it back keeps the size unchanged.
    const glm::vec2 size = rect.rect().size();
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta(size);
  }
  const glm::vec2 view = transform().rect().size();
  const glm::vec2 content = grid->ContentSize();
  rect.SetSizeDelta(Horizontal() ? glm::vec2(content.x, view.y) : glm::vec2(view.x, content.y));
}

// At most one of the two allowances is nonzero, as they belong to opposite signs of the same
// angle. A positive one shortens the view and so lengthens Range by the same amount.
float QoList::scrollSize() const {
  const float length = _pros.GetW(&gameObject());
  return length - (_psSM != 0 ? _psSM : _psSA);
}

float QoList::GridLength() const { return Ready() ? _pros.GetW(&grid->gameObject()) : 0.0f; }

// With a grid of 900 and a view of 300, a vertical list gets [0, 600] and a horizontal one [-600,
// 0]. Content that fits gives [0, 0].
glm::vec2 QoList::Range() const {
  const float spare = GridLength() - scrollSize();
  return Horizontal() ? glm::vec2(std::min(-spare, 0.0f), 0.0f) : glm::vec2(0.0f, std::max(spare, 0.0f));
}

glm::vec2 QoList::ViewSize() const {
  const engine::RectTransform& rect = transform();
  const glm::vec3 scale = rect.localScale();
  return rect.rect().size() * glm::vec2(scale.x, scale.y);
}

glm::vec2 QoList::Anchored() const { return grid->transform().anchoredPosition(); }

std::optional<glm::vec2> QoList::ToLocal(glm::vec2 screen) const {
  // Below a canvas, world space is screen pixels.
  if (gameObject().GetComponentInParent<engine::Canvas>() == nullptr) return std::nullopt;
  const glm::vec4 local = transform().worldToLocalMatrix() * glm::vec4(screen, 0.0f, 1.0f);
  // A transform without a usable inverse, such as one scaled to zero, gives no finite point;
  // callers then ignore the event.
  if (!std::isfinite(local.x) || !std::isfinite(local.y)) return std::nullopt;
  return glm::vec2(local.x, local.y);
}

// How far the content at its position plus `delta` lies outside its range, along the main
// axis. Content shorter than the view counts as long as the view, so it rests at the start.
glm::vec2 QoList::CalculateOffset(glm::vec2 delta) const {
  // The result is the correction to add, not the excess. For a vertical view of 300 and content of
  // 900, a position of -40 gives +40 and a position of 650 gives -50.
  glm::vec2 offset(0.0f);
  const glm::vec2 p = Anchored() + delta;
  const glm::vec2 view = transform().rect().size();
  const glm::vec2 content = glm::max(grid->transform().rect().size(), view);
  if (Horizontal()) {
    if (p.x > 0)
      offset.x = -p.x;
    else if (p.x + content.x < view.x)
      offset.x = view.x - p.x - content.x;
  } else {
    if (p.y < 0)
      offset.y = -p.y;
    else if (p.y - content.y > -view.y)
      offset.y = content.y - view.y - p.y;
  }
  return offset;
}

// Resistance grows with the pull, and the result stays below `viewSize`: a pull of 100 in a view
// of 300 gives about 46. The sign of the pull is kept.
float QoList::RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  const float sign = overStretching < 0 ? -1.0f : 1.0f;
  return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// `_psSM` is added only here, so code reading a position back into `_nows` must subtract it. The
// tangent term moves a slanted grid sideways as it scrolls, along its slope.
void QoList::SetContentCoord() {
  engine::RectTransform& rect = grid->transform();
  if (Horizontal())
    rect.SetAnchoredPosition({_nows + _psSM, _psMM + std::tan(grid->AngY()) * _nows});
  else
    rect.SetAnchoredPosition({_psMM - std::tan(grid->AngX()) * _nows, _nows + _psSM});
}

void QoList::ScrollByCoord(int target, bool force) {
  if (!Ready()) return;
  if (GridLength() <= scrollSize() && _lazy == QoListEnum::LAZY_LAZY) return;
  // From here on the value is a coordinate: scrolling a horizontal list by 200 gives -200.
  _ends = Sign() * static_cast<float>(target);
  if (!force) {
    const glm::vec2 range = Range();
    _ends = std::clamp(_ends, range.x, range.y);
  }
  // Raised before Scroll, so listeners hear of the target before the content moves towards it.
  EvtSetTarg.Invoke(this);
  Scroll();
}

// A jump finishes here, including the event and the lazy window. A glide only sets the flag, and a
// target within 0.01 of the position starts none.
void QoList::Scroll() {
  if (_immd > 0) {
    _nows = _ends;
    _update = false;
    SetContentCoord();
    EvtScroll.Invoke(this);
    UpdateLazy();
  } else if (std::abs(_ends - _nows) > 0.01f) {
    _update = true;
  }
}

// The distance between the starts of neighbouring lines: items of 100 with a gap of 10 give 110.
// Zero means it is unknown, so code dividing by it checks first.
float QoList::Pitch() {
  if (!Ready()) return 0;
  const glm::vec2 size = grid->ItemSize();
  return Horizontal() ? size.x + grid->GapX() : size.y + grid->GapY();
}

int QoList::NowLine() {
  const float pitch = Pitch();
  if (pitch <= 0) return 0;
  return std::max(0, static_cast<int>(std::lround(Sign() * _nows / pitch)));
}

void QoList::ScrollToItem(int index, bool force) {
  if (!Ready() || grid->Lens() <= 0) return;
  const int line = std::max(index, 0) / grid->Lens();
  ScrollByCoord(static_cast<int>(std::lround(static_cast<float>(line) * Pitch())), force);
}

void QoList::StepItem(int lines) {
  if (!Ready()) return;
  const int last = std::max(grid->Line() - 1, 0);
  // Counts from where the content is now, not from the target of a glide still under way.
  ScrollToItem(std::clamp(NowLine() + lines, 0, last) * grid->Lens());
}

void QoList::SetLazyData(int dataNums) {
  if (!Ready()) return;
  _lazyNums = std::max(dataNums, 0);
  _shownFrom = _shownTo = -1;
  // The window is worked out from the current position once the grid knows its length.
  grid->SetLazyCount(_lazyNums, 0, std::min(_lazyNums, grid->Lens()));
  // Matches the first line handed to SetLazyCount, so UpdateLazy compares against what the grid
  // was told to show.
  _shownFrom = 0;
  _shownTo = std::min(_lazyNums, grid->Lens());
  UpdateLazy();
}

// Runs every frame, but reaches the grid only when the window changes. A negative `_lazyNums`
// means lazy filling is off.
void QoList::UpdateLazy() {
  if (_lazyNums < 0 || !Ready()) return;
  const float pitch = Pitch();
  const int lens = grid->Lens();
  if (pitch <= 0 || lens <= 0 || _lazyNums == 0) return;
  const int lines = (_lazyNums + lens - 1) / lens;
  const float scrolled = Sign() * _nows;
  const float view = _pros.GetW(&gameObject());
  const int first = std::clamp(static_cast<int>(std::floor((scrolled - _prec) / pitch)), 0, lines - 1);
  const int last =
      std::clamp(static_cast<int>(std::floor((scrolled + view + _prec) / pitch)), first, lines - 1);
  const int from = first * lens;
  const int to = std::min((last + 1) * lens, _lazyNums);
  if (from == _shownFrom && to == _shownTo) return;
  _shownFrom = from;
  _shownTo = to;
  grid->ShowRange(from, to);
}

void QoList::OnPress(const engine::PointerEventData& event) {
  if (event.button != engine::PointerButton::kPrimary || !Ready()) return;
  engine::GameObject* target = event.target.Get();
  // Presses on items inside the list count too, not just those on the list itself.
  if (target == nullptr || (target != &gameObject() && !target->IsChildOf(&gameObject()))) return;
  // A press holds a coasting or gliding list where it is.
  _speed = glm::vec2(0.0f);
  _update = false;
  _ends = _nows;
}

void QoList::OnBeginDrag(const engine::PointerEventData& event) {
  if (event.button != engine::PointerButton::kPrimary || !Ready()) return;
  std::optional<glm::vec2> local = ToLocal(event.position);
  if (!local) return;
  // The grab point and the content's position are stored together; OnDrag measures from both, so
  // errors do not build up between events.
  _mouseD = *local;
  _starts = Anchored();
  _isDrag = true;
  _update = false;
}

void QoList::OnDrag(const engine::PointerEventData& event) {
  if (event.button != engine::PointerButton::kPrimary || !_isDrag || !Ready()) return;
  std::optional<glm::vec2> local = ToLocal(event.position);
  if (!local) return;
  glm::vec2 position = _starts + (*local - _mouseD);
  const glm::vec2 offset = CalculateOffset(position - Anchored());
  // Puts the content back at the nearest end; an elastic list then gives back the resisted part.
  // Pulled to -100 at the top of a view of 300, it ends near -46.
  position += offset;
  if (_lazy == QoListEnum::LAZY_VIVO) {
    const glm::vec2 view = ViewSize();
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.y);
  }
  _nows = Main(position, Horizontal()) - _psSM;
  _ends = _nows;
  SetContentCoord();
}

void QoList::OnEndDrag(const engine::PointerEventData& event) {
  if (event.button != engine::PointerButton::kPrimary || !_isDrag) return;
  _isDrag = false;
  if (!_snap || !Ready()) return;
  const float pitch = Pitch();
  if (pitch <= 0) return;
  // Where the coasting would end, then the item start nearest to it.
  const float rate = std::clamp(m_DecelerationRate, 0.001f, 0.999f);
  const float projected = Sign() * (_nows + Main(_speed, Horizontal()) / -std::log(rate));
  const int last = std::max(grid->Line() - 1, 0);
  const int line = std::clamp(static_cast<int>(std::lround(projected / pitch)), 0, last);
  const glm::vec2 range = Range();
  _ends = std::clamp(Sign() * static_cast<float>(line) * pitch, range.x, range.y);
  EvtSetTarg.Invoke(this);
  _update = true;
}

void QoList::LateUpdate() {
  if (!Ready()) return;
  const float dt = engine::Time::deltaTime();
  // A frame without elapsed time moves nothing and would divide by zero in the drag branch.
  if (dt <= 0) return;
  const bool horizontal = Horizontal();
  const glm::vec2 anchored = Anchored();
  if (_isDrag) {
    const glm::vec2 velocity = (anchored - _last) / dt;
    // Blends in part of the newest speed, so one jerky frame does not decide the coasting: at
    // `_avgs` 10 and a frame of 0.02 s the share is 0.2.
    _speed += std::clamp(dt * _avgs, 0.0f, 1.0f) * (velocity - _speed);
  } else if (_update) {
    float velocity = Main(_speed, horizontal);
    _nows = SmoothDamp(_nows, _ends, velocity, _step, dt);
    // Both must be small, or a glide passing near its target at speed would be cut short.
    const bool arrived = std::abs(_nows - _ends) < 0.01f && std::abs(velocity) < 1;
    if (arrived) {
      _nows = _ends;
      velocity = 0;
      _update = false;
    }
    _speed = horizontal ? glm::vec2(velocity, 0) : glm::vec2(0, velocity);
    SetContentCoord();
    if (arrived) EvtScroll.Invoke(this);
  } else {
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    if (glm::dot(offset, offset) >= kRest || glm::dot(_speed, _speed) >= kRest) {
      glm::vec2 position = anchored;
      for (int axis = 0; axis < 2; ++axis) {
        if (_lazy == QoListEnum::LAZY_VIVO && offset[axis] != 0) {
          position[axis] =
              SmoothDamp(position[axis], position[axis] + offset[axis], _speed[axis], m_Elasticity, dt);
        } else {
          // The rate is the share of speed left after one second, whatever the frame rate: at
          // 0.135, 600 falls to 81. Decay alone would never reach zero, hence the cut below 1.
          _speed[axis] *= std::pow(m_DecelerationRate, dt);
          if (std::abs(_speed[axis]) < 1) _speed[axis] = 0;
          position[axis] += _speed[axis] * dt;
        }
      }
      if (glm::dot(_speed, _speed) >= kRest) {
        if (_lazy == QoListEnum::LAZY_LAZY) position += CalculateOffset(position - anchored);
        _nows = Main(position, horizontal) - _psSM;
        _ends = _nows;
        SetContentCoord();
      }
    }
  }
  // Stored after all movement, so the next drag frame measures only what has moved since.
  _last = Anchored();
  UpdateLazy();
}

void QoList::OnContentChange(QoGrid* changed) {
  (void)changed;
  if (!Ready()) return;
  FitGrid();
  const float angX = grid->AngX(), angY = grid->AngY();
  const glm::vec2 sd = grid->transform().sizeDelta();
  const glm::vec2 view = ViewSize();
  if (!Horizontal()) {
    _psSM = angY < 0 ? std::tan(angY) * -(view.x - sd.x) : 0.0f;
    _psSA = angY > 0 ? std::tan(angY) * view.x : 0.0f;
    _psMM = angX < 0 ? std::tan(angX) * -(view.y - sd.y) : 0.0f;
  } else {
    _psSM = angX < 0 ? std::tan(angX) * (view.y - sd.x) : 0.0f;
    _psSA = angX > 0 ? std::tan(angX) * -view.y : 0.0f;
    _psMM = angY < 0 ? std::tan(angY) * (view.x - sd.y) : 0.0f;
  }
  // Read only after the shear values above are set, since scrollSize depends on them.
  const float length = GridLength(), size = scrollSize();
  if (_chan <= 1) {
    // With a length of 900, a size of 300 and `_chan` 0.5, the target is 300 along the axis, or
    // -300 in a horizontal list.
    _ends = Sign() * (std::max(length, size) - size) * _chan;
  } else if (_chan == QoListEnum::CHAN_ORIGINAL) {
    _speed = glm::vec2(0.0f);
    _ends = 0;
  } else {
    const glm::vec2 range = Range();
    _ends = std::clamp(_ends, range.x, range.y);
  }
  EvtSetTarg.Invoke(this);
  Scroll();
}

void QoList::OnContentClear(QoGrid* cleared) {
  (void)cleared;
  if (!Ready()) return;
  _ends = _nows = 0;
  _update = false;
  // Turns lazy filling off until SetLazyData is called again.
  _lazyNums = -1;
  SetContentCoord();
  EvtScroll.Invoke(this);
}

void QoList::Destroy() {
  if (!Ready()) return;
  // Unhooked first, so a change raised during the grid's teardown does not refit or scroll the
  // list.
  grid->EvtChange.Rem({this, &QoList::OnContentChange});
  grid->Destroy();
}

}  // namespace qoro::compui
