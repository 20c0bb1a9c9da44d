#pragma once

#include <algorithm>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "compui/comp_event.h"
#include "compui/qo_comp_ui.h"
#include "engine/core/rect_transform.h"
#include "engine/core/ref.h"
#include "framework/core/delegate.h"
#include "framework/core/value.h"

namespace engine {
template <class T>
class ComponentType;
}

namespace qoro::compui {

// Lays out a list of item objects in lines: items follow each other along the first
// direction within a line, lines stack along the second, with gaps, optional shear and a
// distribution (none, centred in the grid's rectangle, spread to fill it). Positions are
// local positions of items whose pivot is their bottom-left corner, in a grid whose pivot is
// the corner the content starts from (top-left for R/D). The grid owns its items and a pool
// of spares: items are made by the factory callback, filled by the setter callback (index -1:
// no data), parked in the pool when removed and destroyed only by the dispose callback.
class QoGrid : public QoCompUI {
 public:
  // Directions: towards negative x, positive x, negative y, positive y.
  static constexpr int L = 0;
  static constexpr int R = 2;
  static constexpr int D = 4;
  static constexpr int U = 6;
  enum class Dirs { L = 0, R = 2, D = 4, U = 6 };
  struct Size {
    // Every item has the size of the first present item; lines can be laid out in part.
    static constexpr int SAME = 1;
    // Each item's own size counts across the lines; the whole grid is laid out.
    static constexpr int EACH = 2;
  };
  struct Dist {
    static constexpr int NONE = 0;
    static constexpr int CENTER = 1;
    // Gaps recomputed so the content fills the rectangle (SAME, two or more per axis).
    static constexpr int SCATTER = 2;
  };

  // Step signs, offsets in item sizes and shear factors of the current directions.
  struct QoGrid6D {
    QoGrid6D(int pX, int pY, int sX, int sY, float rX, float rY)
        : dX(pX), dY(pY), pX(sX), pY(sY), rX(rX), rY(rY) {}
    int dX, dY, pX, pY;
    float rX, rY;
  };

  using Item = engine::RectTransform;
  using CallInit = Delegate<Item*()>;
  using CallSets = Delegate<void(Item*, int)>;
  using CallDest = Delegate<void(Item*)>;
  using CallGets = Delegate<Value(Item*)>;

  // Template fields: "m_oneD", "m_twoD" (L R D U or 0 2 4 6), "_lens", "_size" (SAME, EACH),
  // "_dist" (NONE, CENTER, SCATTER), "_gapX", "_gapY", "_angX", "_angY" (degrees).
  static void Describe(engine::ComponentType<QoGrid>& type);

  void SetSize(float sizeW, float sizeH) override;
  // STYLE_NONE (and floats not above it) leave a setting as it is; angles in degrees.
  void SetGridStyle(int size, int dist = STYLE_NONE, int oneD = STYLE_NONE, int twoD = STYLE_NONE,
                    int lens = STYLE_NONE, float gapX = static_cast<float>(STYLE_NONE),
                    float gapY = static_cast<float>(STYLE_NONE), float angX = static_cast<float>(STYLE_NONE),
                    float angY = static_cast<float>(STYLE_NONE));
  // Empty callbacks and an absent name leave the current ones.
  void SetItemStyle(CallInit callInit, CallSets callSets = {}, CallDest callDest = {}, CallGets callGets = {},
                    std::optional<std::string> itemName = std::nullopt);

  // Shows `dataNums` entries: items are reused in place, taken from the pool or made, and
  // filled; the rest go (clearItem: removed, to the pool or disposed) or show no data (-1).
  void SetDataForNow(int dataNums, bool clearItem = true, bool dispose = false);
  // Inserts at `index`, or appends when it is out of range.
  void AddItem(Item* item, int index = -1);
  void AddItem(const std::vector<Item*>& items, int index = -1);
  void MoveItem(Item* source, int target, bool data = false);
  // A negative target counts from the end; the target is clamped into the list.
  void MoveItem(int source, int target, bool data = false);
  void SetItemData(Item* item, int index);
  void RemItem(Item* item, bool dispose = false);
  void RemItem(const std::vector<Item*>& items, bool dispose = false);
  void RemItem(int startIndex, int deleteCount, bool dispose = false);
  // Every item leaves (to the pool, or disposed); with `dispose` and `pool` the pooled items
  // are disposed as well. Raises EvtClear.
  void Clear(bool dispose = false, bool pool = false);
  // A spare from the pool (activated, renamed) or a new one from the factory.
  Item* GetOneItem();

  // The index of the item (or pooled item) whose data is `data`, searched from the end; -1.
  template <class T>
  int GetItemByData(const T& data, bool pool = false) const;
  // The data of every item, in order; nothing without a data callback.
  template <class T>
  std::optional<std::vector<T>> GetLisData() const;

  // Lazy filling, for long lists of same-size items: `dataNums` places of which only those in
  // [from, to) hold items (from the pool or the factory, filled with their index); the rest are
  // null and keep their places. Lays out and raises EvtChange.
  void SetLazyCount(int dataNums, int from, int to);
  // Moves the filled window to [from, to): items leaving it go to the pool, places entering it
  // get items. Lays out only the new ones and raises no EvtChange: the content's extent stays.
  void ShowRange(int from, int to);
  // The size of one item: the first present item, else a pooled one, else a new one made for
  // the pool. Zero without any way to get an item.
  glm::vec2 ItemSize();
  // Width and height the laid-out content covers (trailing gaps left out).
  glm::vec2 ContentSize();

  // Lays out positions a to b - 1 (b = -1: to the end; EACH lays out all), raises EvtChange.
  void Flush(int a = 0, int b = -1);
  void Destroy() override;

  int OneD() const { return _oneD; }
  int TwoD() const { return _twoD; }
  float GapX() const { return _gapX; }
  float GapY() const { return _gapY; }
  int Lens() const { return _lens; }
  float AngX() const { return _angX; }
  float AngY() const { return _angY; }
  int GapO() const { return _lens - 1; }
  // Lines, counting null entries.
  int Line() const;
  int GapT() const { return Line() - 1; }
  const std::vector<engine::Ref<Item>>& LisItem() const { return _lisGrid; }
  int poolCount() const { return _lisPool ? static_cast<int>(_lisPool->size()) : 0; }

  // Paged data (page after page, each row by row) as one row-by-row run across the pages.
  template <class T>
  static std::vector<T> ZZLayoutData(std::vector<T> data, int numH, int numV);
  // Each page turned from row order into column order.
  template <class T>
  static std::vector<T> NZLayoutData(std::vector<T> data, int numH, int numV);

  CompEvent<QoGrid*> EvtChange;
  CompEvent<QoGrid*> EvtClear;

  int m_oneD = R;
  int m_twoD = D;
  int _lens = 5;
  int _size = Size::SAME;
  int _dist = Dist::NONE;
  float _gapX = 0;
  float _gapY = 0;
  // Radians.
  float _angX = 0;
  float _angY = 0;

 protected:
  void InitGet() override;

  float W() const;
  float H() const;

  std::vector<engine::Ref<Item>> _lisGrid;
  std::optional<std::vector<engine::Ref<Item>>> _lisPool;
  int _oneD = R;
  int _twoD = D;
  CallInit _callInit;
  CallSets _callSets;
  CallDest _callDest;
  CallGets _callGets;
  std::string _itemName;
  int _count = 0;
  engine::Ref<engine::RectTransform> _rect;
  // Content covered by the last each-size layout.
  glm::vec2 _eachSize{0.0f};

 private:
  void RemItemList(const std::vector<engine::Ref<Item>>& lisRems, bool dispose);
  void ItemDispose(const std::vector<engine::Ref<Item>>& arrItem);
  Item* CreateItem();
  void Rename(Item* item);
  Item* GetItemIns() const;
  // Puts an item (from the pool or the factory) at place `index`, filled with its data.
  Item* FillAt(int index);
  QoGrid6D GetDirt() const;
  bool Horizontal() const { return _oneD == L || _oneD == R; }
  void LayoutSame(int a, int b);
  void LayoutEach();
  // How far content of the given extent (from the origin, signed along the direction) moves
  // to sit in the middle of the grid's rectangle.
  float CentreShiftX(float content, int dX) const;
  float CentreShiftY(float content, int dY) const;
  void Place(Item* item, float x, float y);
};

template <class T>
int QoGrid::GetItemByData(const T& data, bool pool) const {
  if (!_callGets) return -1;
  static const std::vector<engine::Ref<Item>> none;
  const std::vector<engine::Ref<Item>>& list = pool ? (_lisPool ? *_lisPool : none) : _lisGrid;
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
    Item* item = list[static_cast<std::size_t>(i)].Get();
    if (item == nullptr) continue;
    std::optional<T> shown = _callGets(item).template As<T>();
    if (shown && *shown == data) return i;
  }
  return -1;
}

template <class T>
std::optional<std::vector<T>> QoGrid::GetLisData() const {
  if (!_callGets) return std::nullopt;
  std::vector<T> list;
  list.reserve(_lisGrid.size());
  for (const engine::Ref<Item>& item : _lisGrid) {
    std::optional<T> data = item ? _callGets(item.Get()).template As<T>() : std::nullopt;
    list.push_back(data ? std::move(*data) : T{});
  }
  return list;
}

template <class T>
std::vector<T> QoGrid::ZZLayoutData(std::vector<T> data, int numH, int numV) {
  const int page = numH * numV;
  if (page <= 0) return data;
  const int pages = (static_cast<int>(data.size()) + page - 1) / page;
  data.resize(static_cast<std::size_t>(page * pages));
  std::vector<T> result;
  result.reserve(data.size());
  for (int r = 0; r < numV; ++r)
    for (int p = 0; p < pages; ++p)
      for (int k = 0; k < numH; ++k)
        result.push_back(data[static_cast<std::size_t>(p * page + r * numH + k)]);
  return result;
}

template <class T>
std::vector<T> QoGrid::NZLayoutData(std::vector<T> data, int numH, int numV) {
  const int page = numH * numV;
  if (page <= 0) return data;
  const int pages = (static_cast<int>(data.size()) + page - 1) / page;
  data.resize(static_cast<std::size_t>(page * pages));
  std::vector<T> result;
  result.reserve(data.size());
  for (int p = 0; p < pages; ++p)
    for (int j = 0; j < numH; ++j)
      for (int k = 0; k < numV; ++k)
        result.push_back(data[static_cast<std::size_t>(p * page + j + k * numH)]);
  return result;
}

}  // namespace qoro::compui
