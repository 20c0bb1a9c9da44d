#pragma once

#include "compui/plug/qo_plug.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/events/pointer_handlers.h"
#include "framework/core/delegate.h"

namespace qoro::compui {
class QoGrid;
}

namespace qoro::compui::plug {

struct QoGridSelectItemPlugEnum {
  static constexpr int TYPE_ONCE = 0;
  static constexpr int TYPE_MORE = 1;
};

// Item selection on a grid: a click on an item (the grid's child holding what was pressed)
// selects it. The item losing the selection is told so through `itemSelectInfo` (with false),
// then the callback is told the new selection. Items that leave the grid drop out of the
// selection. Made by code: add it to the grid's object and RegPlug it.
class QoGridSelectItemPlug : public QoPlug {
 public:
  static constexpr const char* NAME = "QoGridSelectItemPlug";
  using CallBack = Delegate<void(engine::GameObject*)>;
  using SelectInfo = Delegate<void(engine::GameObject*, bool)>;

  QoGridSelectItemPlug(CallBack selectCallBack = {}, SelectInfo itemSelectInfo = {},
                       int type = QoGridSelectItemPlugEnum::TYPE_ONCE, bool autoNull = false);

  void SetComp(QoCompUI* comp) override;
  void dispose() override;

  engine::GameObject* selectedItem() const { return _selectN.Get(); }
  void selectedItem(engine::GameObject* value);
  engine::GameObject* previousItem() const { return _selectP.Get(); }
  int type() const { return _type; }

 private:
  void onSelect(const engine::PointerEventData& evt);
  void onContentChange(QoGrid* grid);
  bool InGrid(const engine::GameObject* item) const;

  engine::Ref<QoGrid> _compoment;
  engine::Ref<engine::GameObject> _selectN;
  engine::Ref<engine::GameObject> _selectP;
  int _type;
  bool _autoNull;
  SelectInfo _itemSelectInfo;
  CallBack _callBack;
};

}  // namespace qoro::compui::plug
