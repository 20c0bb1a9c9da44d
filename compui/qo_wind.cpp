/*
 * Carries a window from set-up to close. InitGet collects the hide button and canvas group, and
 * InitSet relies on them to wire the click and, where needed, create a mask. OnShowInit and
 * OnShowOver switch input off and on around the show effect. HideType hides and destroys nothing
 * itself: it marks the window closing, blocks input and leaves the rest to the listeners of
 * EvtClose.
 */
#include "compui/qo_wind.h"

#include <algorithm>

#include "compui/qo_btns.h"
#include "compui/qo_wind_mask.h"
#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"

namespace qoro::compui {

void QoWind::Describe(engine::ComponentType<QoWind>& type) {
  type.Name("QoWind")
      .Inherit<QoTextComp>()
      .Field("windName", &QoWind::windName)
      .Field("geneMask", &QoWind::geneMask)
      .Field("windMask", &QoWind::windMask)
      .Field("maskColr", &QoWind::maskColr)
      .Field("hideType", &QoWind::hideType)
      .Field("hateList", &QoWind::hateList)
      .Field("lurkList", &QoWind::lurkList)
      .Field("locationX", &QoWind::locationX)
      .Field("locationY", &QoWind::locationY);
}

void QoWind::InitGet() {
  _btnHide = OptionalPart<QoBtns>("btnHide");
  engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
  if (group == nullptr) {
    // Fades and input switching need one; carry on with a group of our own.
    engine::Log::Error("window '{}' has no canvas group on its root object; one was added",
                       gameObject().name());
    group = gameObject().AddComponent<engine::CanvasGroup>();
  }
  _canGrop = group;
  if (windName.empty()) windName = "QoWind" + std::to_string(COUNT);
  QoTextComp::InitGet();
}

void QoWind::InitSet() {
  if (QoBtns* hide = _btnHide.Get()) hide->EvtClick.Add({this, &QoWind::OnClickHide});
  // A mask set in the template wins, and maskColr is applied only to a generated one.
  if (!windMask && geneMask == MaskGene::GENE) {
    QoWindMask* mask = QoNode::C<QoWindMask>(&transform());
    mask->SetColor(maskColr);
    mask->gameObject().SetName(gameObject().name() + "WindMask");
    windMask = mask;
  }
  QoTextComp::InitSet();
}

// Names must match exactly, and an empty list matches nothing. WIN_ALL also matches this window
// itself, since no identity check is made here.
bool QoWind::TestHate(const QoWind& wind) const {
  return std::any_of(hateList.begin(), hateList.end(),
                     [&](const std::string& name) { return name == WIN_ALL || name == wind.windName; });
}

bool QoWind::TestLurk(const QoWind& wind) const {
  return std::any_of(lurkList.begin(), lurkList.end(),
                     [&](const std::string& name) { return name == WIN_ALL || name == wind.windName; });
}

void QoWind::OnShowInit() {
  // Clearing the flag lets a window that was closed before be shown again.
  _closing = false;
  SetInteractable(false);
}

void QoWind::OnShowOver() { SetInteractable(true); }

// Bypasses HideType, so no hide limit applies and EvtClose is not raised. OnHideOver runs before
// the destroy request.
bool QoWind::CloseInert() {
  if (!inert()) return false;
  _closing = true;
  OnHideOver();
  engine::Destroy(&gameObject());
  return true;
}

void QoWind::HideType(int type) {
  // A refused request returns before any state changes, so the window stays usable. With hideType
  // 5 (BACK and CLICK), type 1 is refused because 5 & 4 is 4, while type 2 passes because 5 & 8 is
  // 0.
  if (type == HIDE_TYPE_CLEAR && (hideType & HIDE_LIMIT_CLEAR) != 0) return;
  if (type == HIDE_TYPE_CLICK && (hideType & HIDE_LIMIT_CLICK) != 0) return;
  _closing = true;
  SetInteractable(false);
  EvtClose.Invoke(this);
}

QoBtns* QoWind::btnHide() const { return _btnHide.Get(); }

engine::CanvasGroup* QoWind::canvasGroup() const { return _canGrop.Get(); }

void QoWind::OnClickHide(QoBtns* btn) {
  (void)btn;
  HideType(HIDE_TYPE_CLICK);
}

void QoWind::SetInteractable(bool value) {
  if (engine::CanvasGroup* group = _canGrop.Get()) group->SetInteractable(value);
}

}  // namespace qoro::compui
