/*
 * Keeps an ordered list of items and gives each a position computed from its index, reusing
 * removed items through a pool. The editing methods change the list first, passing removed items
 * to RemItemList and drawing new ones from GetOneItem, then call Flush, which picks LayoutSame or
 * LayoutEach and raises EvtChange. The layouts turn direction codes into signs through GetDirt,
 * and Place writes the result to the item. A null entry still occupies its index, which lets
 * SetLazyCount and ShowRange fill only a window of a long list. InitGet must run before items can
 * be pooled, and a factory must be set through SetItemStyle before the grid can make items itself.
 */
#include "compui/qo_grid.h"

#include <cmath>
#include <numbers>

#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace qoro::compui {

namespace {

// A style code from a template: its number, or one of the names.
bool ReadCode(int& field, const nlohmann::json& value, engine::FieldContext& context) {
  // One table serves all the code fields, and the field decides what a number means: SAME and
  // CENTER are both 1, while R, EACH and SCATTER are all 2.
  static const std::pair<const char*, int> names[] = {{"L", QoGrid::L},
                                                      {"R", QoGrid::R},
                                                      {"D", QoGrid::D},
                                                      {"U", QoGrid::U},
                                                      {"SAME", QoGrid::Size::SAME},
                                                      {"EACH", QoGrid::Size::EACH},
                                                      {"NONE", QoGrid::Dist::NONE},
                                                      {"CENTER", QoGrid::Dist::CENTER},
                                                      {"SCATTER", QoGrid::Dist::SCATTER}};
  // An integer is stored as it is, without a range check, so the layouts have to cope with
  // direction codes outside the four constants.
  if (value.is_number_integer()) {
    field = value.get<int>();
    return true;
  }
  if (value.is_string()) {
    for (const auto& [name, code] : names) {
      if (value.get<std::string>() == name) {
        field = code;
        return true;
      }
    }
  }
  context.Fail("expected a number or one of L, R, D, U, SAME, EACH, NONE, CENTER, SCATTER");
  return false;
}

// Templates give degrees while the fields hold radians, so 45 is stored as about 0.785. On failure
// the field keeps its earlier value.
bool ReadDegrees(float& field, const nlohmann::json& value, engine::FieldContext& context) {
  if (!value.is_number()) {
    context.Fail("expected an angle in degrees");
    return false;
  }
  field = static_cast<float>(value.get<double>() * std::numbers::pi / 180.0);
  return true;
}

float Radians(float degrees) {
  return static_cast<float>(static_cast<double>(degrees) * std::numbers::pi / 180.0);
}

}  // namespace

// Directions are bound to m_oneD and m_twoD, which InitGet copies into the working _oneD and
// _twoD; the other settings are written straight into the fields the layouts read.
void QoGrid::Describe(engine::ComponentType<QoGrid>& type) {
  type.Name("QoGrid")
      .Custom("m_oneD", [](QoGrid& grid, const nlohmann::json& v,
                           engine::FieldContext& c) { return ReadCode(grid.m_oneD, v, c); })
      .Custom("m_twoD", [](QoGrid& grid, const nlohmann::json& v,
                           engine::FieldContext& c) { return ReadCode(grid.m_twoD, v, c); })
      .Field("_lens", &QoGrid::_lens)
      .Custom("_size", [](QoGrid& grid, const nlohmann::json& v,
                          engine::FieldContext& c) { return ReadCode(grid._size, v, c); })
      .Custom("_dist", [](QoGrid& grid, const nlohmann::json& v,
                          engine::FieldContext& c) { return ReadCode(grid._dist, v, c); })
      .Field("_gapX", &QoGrid::_gapX)
      .Field("_gapY", &QoGrid::_gapY)
      .Custom("_angX", [](QoGrid& grid, const nlohmann::json& v,
                          engine::FieldContext& c) { return ReadDegrees(grid._angX, v, c); })
      .Custom("_angY", [](QoGrid& grid, const nlohmann::json& v, engine::FieldContext& c) {
        return ReadDegrees(grid._angY, v, c);
      });
}

// Directions come from the template fields here, so any set through SetGridStyle before this point
// are overwritten. The pool exists only from here on; until then RemItemList hides pooled items
// without keeping them. The _count reset here is the grid's own naming counter, separate from the
// private base field behind count().
void QoGrid::InitGet() {
  _itemName = "";
  _count = 0;
  _lisPool.emplace();
  _rect = gameObject().rectTransform();  // null leaves the grid inert (QoCompUI said why)
  _oneD = m_oneD;
  _twoD = m_twoD;
  QoCompUI::InitGet();
}

// The base call comes first because centred and spread layouts read the grid's rectangle, which
// has to hold the new size by then.
void QoGrid::SetSize(float sizeW, float sizeH) {
  QoCompUI::SetSize(sizeW, sizeH);
  Flush(0, -1);
}

// Integers are compared with STYLE_NONE and floats go through Given, so zero and ordinary negative
// gaps count as real values. Angles are converted to radians on the way in, and one Flush at the
// end lays out with all the changes together.
void QoGrid::SetGridStyle(int size, int dist, int oneD, int twoD, int lens, float gapX, float gapY,
                          float angX, float angY) {
  if (size != STYLE_NONE) _size = size;
  if (dist != STYLE_NONE) _dist = dist;
  if (oneD != STYLE_NONE) _oneD = oneD;
  if (twoD != STYLE_NONE) _twoD = twoD;
  if (lens != STYLE_NONE) _lens = lens;
  if (Given(gapX)) _gapX = gapX;
  if (Given(gapY)) _gapY = gapY;
  if (Given(angX)) _angX = Radians(angX);
  if (Given(angY)) _angY = Radians(angY);
  Flush(0, -1);
}

// Nothing is refreshed here: items already shown keep their content and name until a later call
// fills or renames them.
void QoGrid::SetItemStyle(CallInit callInit, CallSets callSets, CallDest callDest, CallGets callGets,
                          std::optional<std::string> itemName) {
  if (callInit) _callInit = std::move(callInit);
  if (callSets) _callSets = std::move(callSets);
  if (callDest) _callDest = std::move(callDest);
  if (callGets) _callGets = std::move(callGets);
  if (itemName) _itemName = std::move(*itemName);
}

// Restarting _count at 0 makes names follow the indices again, since every item reused or fetched
// in the loop takes the next number. With 5 items and dataNums 3, items 0 to 2 are refilled and
// items 3 and 4 are removed, or stay and are given -1 when clearItem is false. A negative dataNums
// acts as 0.
void QoGrid::SetDataForNow(int dataNums, bool clearItem, bool dispose) {
  _count = 0;
  std::vector<engine::Ref<Item>> added;
  const int existing = static_cast<int>(_lisGrid.size());
  for (int index = 0; index < dataNums; ++index) {
    Item* item = nullptr;
    if (index < existing) {
      item = _lisGrid[static_cast<std::size_t>(index)].Get();
      if (item != nullptr) {
        Rename(item);
      } else {
        // A gap (a null or destroyed entry) gets an item of its own.
        item = GetOneItem();
        _lisGrid[static_cast<std::size_t>(index)] = item;
      }
    } else {
      item = GetOneItem();
      // A failed factory ends the appending, so the list may end up shorter than dataNums; a gap
      // that can't be filled just stays null.
      if (item == nullptr) break;
      added.emplace_back(item);
    }
    if (item != nullptr && _callSets) _callSets(item, index);
  }
  // New items join the list only after the loop, so a setter callback that reads LisItem during
  // the loop doesn't see them yet.
  _lisGrid.insert(_lisGrid.end(), added.begin(), added.end());
  const auto keep = static_cast<std::size_t>(std::max(dataNums, 0));
  if (_lisGrid.size() > keep) {
    if (clearItem) {
      std::vector<engine::Ref<Item>> rest(_lisGrid.begin() + static_cast<std::ptrdiff_t>(keep),
                                          _lisGrid.end());
      _lisGrid.resize(keep);
      RemItemList(rest, dispose);
    } else if (_callSets) {
      // These items stay in the list, so they still count as places and are laid out with the
      // rest.
      for (std::size_t i = keep; i < _lisGrid.size(); ++i) {
        if (Item* item = _lisGrid[i].Get()) _callSets(item, -1);
      }
    }
  }
  Flush(0, -1);
}

void QoGrid::AddItem(Item* item, int index) { AddItem(std::vector<Item*>{item}, index); }

void QoGrid::AddItem(const std::vector<Item*>& items, int index) {
  const int count = static_cast<int>(_lisGrid.size());
  std::vector<engine::Ref<Item>> refs(items.begin(), items.end());
  if (index < 0 || index >= count) {
    _lisGrid.insert(_lisGrid.end(), refs.begin(), refs.end());
    // The old count is the index of the first appended item, so layout starts there.
    index = count;
  } else {
    _lisGrid.insert(_lisGrid.begin() + index, refs.begin(), refs.end());
  }
  Flush(index, -1);
}

void QoGrid::MoveItem(Item* source, int target, bool data) {
  auto found = std::find(_lisGrid.begin(), _lisGrid.end(), engine::Ref<Item>(source));
  // Lazy lists hold null places that a null source could match, hence the explicit test.
  if (source == nullptr || found == _lisGrid.end()) return;
  MoveItem(static_cast<int>(found - _lisGrid.begin()), target, data);
}

// The target is the index the item has after the move: in A B C D, moving 0 to 2 erases A, then
// inserts it at 2, giving B C A D.
void QoGrid::MoveItem(int source, int target, bool data) {
  const int count = static_cast<int>(_lisGrid.size());
  if (source < 0 || source >= count) return;
  if (target < 0) target += count;
  // The source test has already rejected an empty list, so the upper bound is at least 0. After
  // the erase, count - 1 equals the list size, which makes it a valid insert position at the end.
  target = std::clamp(target, 0, count - 1);
  engine::Ref<Item> item = _lisGrid[static_cast<std::size_t>(source)];
  _lisGrid.erase(_lisGrid.begin() + source);
  _lisGrid.insert(_lisGrid.begin() + target, item);
  // Only the moved item is refilled; neighbours whose index shifted keep the data they were given.
  if (data && item && _callSets) _callSets(item.Get(), target);
  Flush(std::min(source, target), -1);
}

// The index is only handed to the callback; the item's place in the list doesn't change.
void QoGrid::SetItemData(Item* item, int index) {
  if (_callSets) _callSets(item, index);
}

void QoGrid::RemItem(Item* item, bool dispose) { RemItem(std::vector<Item*>{item}, dispose); }

void QoGrid::RemItem(const std::vector<Item*>& items, bool dispose) {
  // Stays at the maximum when nothing is found; a same-size Flush then has no positions to lay out
  // but still raises EvtChange.
  int lowest = std::numeric_limits<int>::max();
  std::vector<engine::Ref<Item>> removed;
  for (Item* item : items) {
    if (item == nullptr) continue;
    auto found = std::find(_lisGrid.begin(), _lisGrid.end(), engine::Ref<Item>(item));
    if (found == _lisGrid.end()) continue;
    // Indices are taken after earlier erasures. Removing B then D from A B C D finds them at 1 and
    // 2, so layout restarts at 1, the first place that changed.
    lowest = std::min(lowest, static_cast<int>(found - _lisGrid.begin()));
    removed.push_back(*found);
    _lisGrid.erase(found);
  }
  RemItemList(removed, dispose);
  Flush(lowest, -1);
}

// The range is clipped to the list: start 3 with deleteCount 10 on 5 items removes 3 and 4. A
// negative start counts as 0, here and again in Flush.
void QoGrid::RemItem(int startIndex, int deleteCount, bool dispose) {
  const int count = static_cast<int>(_lisGrid.size());
  const int from = std::clamp(startIndex, 0, count);
  const int to = std::clamp(from + std::max(deleteCount, 0), from, count);
  std::vector<engine::Ref<Item>> removed(_lisGrid.begin() + from, _lisGrid.begin() + to);
  _lisGrid.erase(_lisGrid.begin() + from, _lisGrid.begin() + to);
  RemItemList(removed, dispose);
  Flush(startIndex, -1);
}

// Callers take the items out of the list themselves; this only hides them and then passes them to
// the dispose callback or the pool. Once Destroy has dropped the pool, hidden items are not kept.
void QoGrid::RemItemList(const std::vector<engine::Ref<Item>>& lisRems, bool dispose) {
  for (const engine::Ref<Item>& item : lisRems) {
    if (item) item->gameObject().SetActive(false);
  }
  if (dispose) {
    ItemDispose(lisRems);
  } else if (_lisPool) {
    for (const engine::Ref<Item>& item : lisRems) {
      if (item) _lisPool->push_back(item);
    }
  }
}

void QoGrid::ItemDispose(const std::vector<engine::Ref<Item>>& arrItem) {
  if (!_callDest) return;
  for (const engine::Ref<Item>& item : arrItem) {
    if (item) _callDest(item.Get());
  }
}

void QoGrid::Clear(bool dispose, bool pool) {
  // The list is moved out first, so the grid is already empty when dispose callbacks run.
  std::vector<engine::Ref<Item>> items = std::move(_lisGrid);
  _lisGrid.clear();
  RemItemList(items, dispose);
  if (dispose && pool && _lisPool) ItemDispose(*_lisPool);
  EvtClear.Invoke(this);
}

// Spares are taken from the back, so the item pooled last is reused first. The result is not in
// the list yet and carries no data; the caller does both.
QoGrid::Item* QoGrid::GetOneItem() {
  while (_lisPool && !_lisPool->empty()) {
    engine::Ref<Item> item = _lisPool->back();
    _lisPool->pop_back();
    // A pooled item destroyed meanwhile is skipped.
    if (!item) continue;
    item->gameObject().SetActive(true);
    Rename(item.Get());
    return item.Get();
  }
  return CreateItem();
}

QoGrid::Item* QoGrid::CreateItem() {
  if (!_callInit) {
    engine::Log::Error("grid '{}' has no item factory to make an item", gameObject().name());
    return nullptr;
  }
  Item* item = _callInit();
  if (item == nullptr) {
    engine::Log::Error("grid '{}': the item factory made nothing", gameObject().name());
    return nullptr;
  }
  Rename(item);
  return item;
}

// The number is a running count, not the index: it matches the index after SetDataForNow, but
// items fetched later by ShowRange simply take the next numbers.
void QoGrid::Rename(Item* item) {
  item->gameObject().SetName(_itemName + std::to_string(_count));
  _count += 1;
}

QoGrid::Item* QoGrid::GetItemIns() const {
  for (const engine::Ref<Item>& item : _lisGrid) {
    if (item) return item.Get();
  }
  return nullptr;
}

// Rounds up so that a partly filled line counts: 12 items at 5 per line give (12 + 4) / 5 = 3.
int QoGrid::Line() const {
  if (_lens <= 0) return 0;
  return (static_cast<int>(_lisGrid.size()) + _lens - 1) / _lens;
}

// Inside the grid these hide the static W and H of QoCompUI, so the design size has to be written
// as QoCompUI::W and QoCompUI::H.
float QoGrid::W() const { return _rect ? _rect->rect().width : 0.0f; }
float QoGrid::H() const { return _rect ? _rect->rect().height : 0.0f; }

// Picks the horizontal and the vertical code whichever comes first. Modulo 4 maps L and D to 0, R
// and U to 2, so the step signs become -1 or 1 and the offsets -1 or 0. The -1 offset is needed
// because an item's pivot is its bottom-left corner: going left or down, the first item must start
// one whole size before the origin.
QoGrid::QoGrid6D QoGrid::GetDirt() const {
  const int hc = _oneD < 4 ? _oneD : _twoD;
  const int vc = _twoD > 2 ? _twoD : _oneD;
  const int dX = hc % 4 - 1;
  const int dY = vc % 4 - 1;
  const int pX = static_cast<int>((hc % 4 - 2) * 0.5);
  const int pY = static_cast<int>((vc % 4 - 2) * 0.5);
  return QoGrid6D(dX, dY, pX, pY, -std::tan(_angX), std::tan(_angY));
}

// The place must already exist in the list. No layout happens here, so the caller has to position
// the item.
QoGrid::Item* QoGrid::FillAt(int index) {
  Item* item = GetOneItem();
  if (item == nullptr) return nullptr;
  _lisGrid[static_cast<std::size_t>(index)] = item;
  if (_callSets) _callSets(item, index);
  return item;
}

void QoGrid::SetLazyCount(int dataNums, int from, int to) {
  const auto count = static_cast<std::size_t>(std::max(dataNums, 0));
  if (_lisGrid.size() > count) {
    std::vector<engine::Ref<Item>> rest(_lisGrid.begin() + static_cast<std::ptrdiff_t>(count),
                                        _lisGrid.end());
    _lisGrid.resize(count);
    RemItemList(rest, false);
  }
  // Growing adds null places, so 100 entries with the window [10, 15) give 100 places and only 5
  // items.
  _lisGrid.resize(count);
  from = std::clamp(from, 0, dataNums);
  to = std::clamp(to, from, dataNums);
  for (int i = 0; i < dataNums; ++i) {
    engine::Ref<Item>& place = _lisGrid[static_cast<std::size_t>(i)];
    const bool inside = i >= from && i < to;
    if (!inside && place) {
      RemItemList({place}, false);
      place = nullptr;
    } else if (inside && !place) {
      FillAt(i);
    } else if (inside && _callSets) {
      // Items already inside the window are refilled too, unlike in ShowRange, because the data
      // behind their index may have changed with the new count.
      _callSets(place.Get(), i);
    }
  }
  Flush(0, -1);
}

// Moving the window from [10, 15) to [12, 17) pools items 10 and 11, then reuses them at 15 and
// 16; 12 to 14 are neither refilled nor moved.
void QoGrid::ShowRange(int from, int to) {
  const int count = static_cast<int>(_lisGrid.size());
  from = std::clamp(from, 0, count);
  to = std::clamp(to, from, count);
  for (int i = 0; i < count; ++i) {
    engine::Ref<Item>& place = _lisGrid[static_cast<std::size_t>(i)];
    if ((i < from || i >= to) && place) {
      RemItemList({place}, false);
      place = nullptr;
    }
  }
  // Leaving items went to the pool first, so entering places take them back.
  int low = to, high = from;
  for (int i = from; i < to; ++i) {
    if (_lisGrid[static_cast<std::size_t>(i)]) continue;
    if (FillAt(i) == nullptr) break;
    low = std::min(low, i);
    high = std::max(high, i + 1);
  }
  // The two bounds start crossed, so this test fails when no place was filled.
  if (low < high && _size == Size::SAME) LayoutSame(low, high);
}

glm::vec2 QoGrid::ItemSize() {
  Item* item = GetItemIns();
  if (item == nullptr && _lisPool) {
    for (const engine::Ref<Item>& pooled : *_lisPool) {
      if (pooled) {
        item = pooled.Get();
        break;
      }
    }
  }
  // The new item is measured from the pool, so a lazy list can learn its item size before any
  // place is filled. Without a pool there would be nowhere to keep it, so none is made.
  if (item == nullptr && _callInit && _lisPool) {
    item = CreateItem();
    if (item != nullptr) RemItemList({item}, false);
  }
  return item != nullptr ? item->rect().size() : glm::vec2(0.0f);
}

// Lines count at full length even when the last is short. With R and D, 12 items of 100 x 50, 5
// per line and gaps of 10, the size is 540 x 170. Shear is not included.
glm::vec2 QoGrid::ContentSize() {
  if (_lisGrid.empty() || _lens <= 0) return glm::vec2(0.0f);
  // This is the result of the last LayoutEach, so it is only as recent as the last Flush.
  if (_size == Size::EACH) return _eachSize;
  const glm::vec2 size = ItemSize();
  const float across = static_cast<float>(Horizontal() ? _lens : Line());
  const float down = static_cast<float>(Horizontal() ? Line() : _lens);
  return {_gapX * (across - 1) + size.x * across, _gapY * (down - 1) + size.y * down};
}

// An empty list or a _lens of 0 or less skips the layout, which also protects the divisions by
// _lens, but EvtChange is raised in every case.
void QoGrid::Flush(int a, int b) {
  if (b < 0) b = static_cast<int>(_lisGrid.size());
  // An inert grid has no rect to lay its items out in.
  if (!inert() && !_lisGrid.empty() && _lens > 0) {
    if (GetItemIns() == nullptr) {
      engine::Log::Error("grid '{}' holds no item to measure its layout by", gameObject().name());
    } else if (_size == Size::EACH) {
      LayoutEach();
    } else if (_size == Size::SAME) {
      LayoutSame(std::max(a, 0), std::min(b, static_cast<int>(_lisGrid.size())));
    }
  }
  EvtChange.Invoke(this);
}

// Moves the content's middle onto the rectangle's middle. For a rectangle from 0 to 500 and
// content of 300, direction 1 gives 250 - 150 = 100; direction -1 gives 400, from where the
// content runs back to 100.
float QoGrid::CentreShiftX(float content, int dX) const {
  const engine::Rect rect = _rect ? _rect->rect() : engine::Rect{};
  return rect.x + rect.width * 0.5f - static_cast<float>(dX) * content * 0.5f;
}

float QoGrid::CentreShiftY(float content, int dY) const {
  const engine::Rect rect = _rect ? _rect->rect() : engine::Rect{};
  return rect.y + rect.height * 0.5f - static_cast<float>(dY) * content * 0.5f;
}

void QoGrid::Place(Item* item, float x, float y) {
  if (item->gameObject().parent() != &gameObject()) item->gameObject().SetParent(&gameObject(), false);
  // Anchored at the grid's pivot, an item keeps its place when the grid is resized.
  const glm::vec2 pivot = transform().pivot();
  if (item->anchorMin() != pivot || item->anchorMax() != pivot) {
    // The size is read before the anchors change, then written back as the size delta, so moving
    // the anchors doesn't resize the item.
    const glm::vec2 size = item->rect().size();
    item->SetAnchorMin(pivot);
    item->SetAnchorMax(pivot);
    item->SetSizeDelta(size);
  }
  item->SetLocalPosition({x, y, 0.0f});
}

void QoGrid::LayoutSame(int a, int b) {
  // Reached with a first direction that is none of the four codes; the items then stay where they
  // are.
  if (!Horizontal() && _oneD != U && _oneD != D) return;
  const glm::vec2 first = ItemSize();
  const float w = first.x, h = first.y;
  const QoGrid6D dirt = GetDirt();
  const bool horizontal = Horizontal();
  const int across = horizontal ? _lens : Line();
  const int down = horizontal ? Line() : _lens;
  // The computed gaps replace the stored ones, so GapX, GapY and ContentSize report them
  // afterwards. A width of 500 with 5 items of 80 gives (500 - 400) / 4 = 25.
  if (_dist == Dist::SCATTER) {
    // One item per axis leaves no gap to spread: that gap stays.
    if (across > 1) _gapX = (W() - w * static_cast<float>(across)) / static_cast<float>(across - 1);
    if (down > 1) _gapY = (H() - h * static_cast<float>(down)) / static_cast<float>(down - 1);
  }
  float shiftX = 0, shiftY = 0;
  if (_dist == Dist::CENTER) {
    shiftX = CentreShiftX(_gapX * static_cast<float>(across - 1) + w * static_cast<float>(across), dirt.dX);
    shiftY = CentreShiftY(_gapY * static_cast<float>(down - 1) + h * static_cast<float>(down), dirt.dY);
  }
  for (int i = a; i < b; ++i) {
    Item* item = _lisGrid[static_cast<std::size_t>(i)].Get();
    if (item == nullptr) continue;
    // The absolute index gives the place within the line and the line number, so a partial range
    // lands where a full layout would put it.
    const float col = static_cast<float>(i % _lens);
    const float row = static_cast<float>(i / _lens);
    float x, y;
    if (horizontal) {
      // With R and D, 5 per line, items of 100 x 50 and gaps of 10, item 7 has col 2 and row 1: x
      // = 110 * 2 = 220 and y = -50 - 60 = -110.
      x = (w + _gapX) * col * static_cast<float>(dirt.dX) + w * static_cast<float>(dirt.pX);
      y = h * static_cast<float>(dirt.pY) + (h + _gapY) * row * static_cast<float>(dirt.dY);
    } else {
      x = w * static_cast<float>(dirt.pX) + (w + _gapX) * row * static_cast<float>(dirt.dX);
      y = h * static_cast<float>(dirt.pY) + (h + _gapY) * col * static_cast<float>(dirt.dY);
    }
    const float sx = x + dirt.rX * (y - h * static_cast<float>(dirt.pY)) + shiftX;
    // Uses the x that is already sheared, so it must be computed second.
    const float sy = shiftY + y + dirt.rY * (sx - w * static_cast<float>(dirt.pX));
    Place(item, sx, sy);
  }
}

// Flush guarantees a present item before calling this. Along a line, items step by the first
// item's size; across lines, each item's own size counts. Here c is where the current line starts
// and e the farthest end reached so far, gap included, signed by direction.
void QoGrid::LayoutEach() {
  const bool horizontal = Horizontal();
  if (!horizontal && _oneD != U && _oneD != D) return;
  const engine::Rect first = GetItemIns()->rect();
  const float w = first.width, h = first.height;
  const QoGrid6D dirt = GetDirt();
  float c = 0, e = 0;
  const int count = static_cast<int>(_lisGrid.size());
  for (int i = 0; i < count; ++i) {
    // The next line starts past the largest item seen so far. Going down with heights 50 and 80
    // and a gap of 10, the candidates are -60 and -90, so the next line starts at -90.
    if (i % _lens == 0) c = e;
    Item* item = _lisGrid[static_cast<std::size_t>(i)].Get();
    if (item == nullptr) continue;
    const float col = static_cast<float>(i % _lens);
    const engine::Rect own = item->rect();
    float candidate;
    if (horizontal) {
      const float x = w * static_cast<float>(dirt.pX) + (w + _gapX) * col * static_cast<float>(dirt.dX);
      const float y = c + own.height * static_cast<float>(dirt.pY);
      const float sx = x + dirt.rX * c;
      Place(item, sx, y + dirt.rY * (sx - w * static_cast<float>(dirt.pX)));
      candidate = _twoD == U ? y + own.height + _gapY : y - _gapY;
    } else {
      const float x = c + own.width * static_cast<float>(dirt.pX);
      const float y = h * static_cast<float>(dirt.pY) + (h + _gapY) * col * static_cast<float>(dirt.dY);
      const float sx = x + dirt.rX * (y - h * static_cast<float>(dirt.pY));
      Place(item, sx, y + dirt.rY * (sx - own.width * static_cast<float>(dirt.pX)));
      candidate = _twoD == R ? x + own.width + _gapX : x - _gapX;
    }
    if (std::abs(e) < std::abs(candidate)) e = candidate;
  }
  // The extent ends with one trailing gap; the content itself stops before it.
  const float along = horizontal ? _gapX * static_cast<float>(_lens - 1) + w * static_cast<float>(_lens)
                                 : _gapY * static_cast<float>(_lens - 1) + h * static_cast<float>(_lens);
  // The trailing gap carries the sign of e: for e = -90 and a gap of 10, the content covers |-90 +
  // 10| = 80.
  const float gap = e == 0 ? 0.0f : (e > 0 ? 1.0f : -1.0f) * (horizontal ? _gapY : _gapX);
  const float cross = std::abs(e - gap);
  _eachSize = horizontal ? glm::vec2(along, cross) : glm::vec2(cross, along);
  if (_dist != Dist::CENTER) return;
  float shiftX, shiftY;
  if (horizontal) {
    shiftX = CentreShiftX(along, dirt.dX);
    shiftY = CentreShiftY(cross, e >= 0 ? 1 : -1);
  } else {
    shiftX = CentreShiftX(cross, e >= 0 ? 1 : -1);
    shiftY = CentreShiftY(along, dirt.dY);
  }
  // The extent is known only once every item is placed, so centring needs this second pass. The
  // first pass has just rewritten the positions, so shifts don't add up over repeated layouts.
  for (const engine::Ref<Item>& item : _lisGrid) {
    if (!item) continue;
    glm::vec3 at = item->localPosition();
    item->SetLocalPosition({at.x + shiftX, at.y + shiftY, at.z});
  }
}

// Only the references are dropped; the dispose callback is not run.
void QoGrid::Destroy() {
  _lisGrid.clear();
  _lisPool.reset();
}

}  // namespace qoro::compui
