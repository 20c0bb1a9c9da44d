/*
 * Turns clicks inside a grid into a current and a previous selected item. SetComp hooks the grid's
 * click relay and its change event; a click is traced up to a direct child of the grid, and a
 * change drops a selected item that is no longer in use. Clicks, content changes and direct calls
 * go through the selectedItem setter, which updates both references before notifying anyone.
 */
#include "compui/plug/qo_grid_select_item_plug.h"

#include "compui/event_trigger_listener.h"
#include "compui/qo_grid.h"
#include "engine/core/log.h"

namespace qoro::compui::plug {

QoGridSelectItemPlug::QoGridSelectItemPlug(CallBack selectCallBack, SelectInfo itemSelectInfo, int type,
                                           bool autoNull)
    : QoPlug(NAME),
      _type(type),
      _autoNull(autoNull),
      _itemSelectInfo(std::move(itemSelectInfo)),
      _callBack(std::move(selectCallBack)) {}

void QoGridSelectItemPlug::SetComp(QoCompUI* comp) {
  auto* grid = dynamic_cast<QoGrid*>(comp);
  if (grid == nullptr) {
    engine::Log::Error("{} on '{}' needs a grid", NAME, gameObject().name());
    return;
  }
  _compoment = grid;
  // Reuses a relay already on the grid's object, so a second one isn't stacked there.
  auto* relay = grid->gameObject().GetComponent<EventTriggerListener>();
  if (relay == nullptr) relay = grid->gameObject().AddComponent<EventTriggerListener>();
  relay->onClick.Add({this, &QoGridSelectItemPlug::onSelect});
  grid->EvtChange.Add({this, &QoGridSelectItemPlug::onContentChange});
}

void QoGridSelectItemPlug::dispose() {
  QoGrid* grid = _compoment.Get();
  if (grid == nullptr) return;
  if (auto* relay = grid->gameObject().GetComponent<EventTriggerListener>()) engine::Destroy(relay);
  grid->EvtChange.Rem({this, &QoGridSelectItemPlug::onContentChange});
}

void QoGridSelectItemPlug::onSelect(const engine::PointerEventData& evt) {
  QoGrid* grid = _compoment.Get();
  if (grid == nullptr) return;
  engine::GameObject* pressed = evt.press_target.Get();
  if (pressed == nullptr) return;
  if (pressed == &grid->gameObject()) {
    // A press on the grid's own background clears the selection only when autoNull was set;
    // otherwise the selection stays.
    if (_autoNull) selectedItem(nullptr);
    return;
  }
  // The press may land deep inside an item, for example on an icon within a panel within the item,
  // so this climbs until the parent is the grid. Reaching the root instead selects nothing.
  engine::GameObject* item = pressed;
  while (item->parent() != nullptr && item->parent() != &grid->gameObject()) item = item->parent();
  if (item->parent() == &grid->gameObject()) selectedItem(item);
}

// With A selected, choosing B gives previous A and current B, then calls itemSelectInfo(A, false)
// and the callback with B. Choosing B again skips itemSelectInfo but still runs the callback, and
// B becomes its own previous item.
void QoGridSelectItemPlug::selectedItem(engine::GameObject* value) {
  engine::GameObject* old = _selectN.Get();
  _selectP = old;
  _selectN = value;
  if (old != nullptr && old != value && _itemSelectInfo) _itemSelectInfo(old, false);
  // Read again from _selectN, so a selection changed inside itemSelectInfo is the one reported.
  if (_callBack) _callBack(_selectN.Get());
}

bool QoGridSelectItemPlug::InGrid(const engine::GameObject* item) const {
  QoGrid* grid = _compoment.Get();
  if (grid == nullptr || item == nullptr) return false;
  for (const auto& entry : grid->LisItem()) {
    // A listed item that is switched off counts as outside the grid.
    if (entry && &entry->gameObject() == item) return item->activeSelf();
  }
  return false;
}

void QoGridSelectItemPlug::onContentChange(QoGrid* grid) {
  (void)grid;
  if (!_selectN) return;
  if (_selectP && !InGrid(_selectP.Get())) _selectP = nullptr;
  // Going through the setter means the leaving item gets its false and the callback gets null.
  if (!InGrid(_selectN.Get())) selectedItem(nullptr);
}

}  // namespace qoro::compui::plug
