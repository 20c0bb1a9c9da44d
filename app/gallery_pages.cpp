/*
 * Provides two sample pages for the gallery, one built around long lists and a stepper, the other
 * around button plugs, a tile grid and a toggle. Each gathers its parts in InitGet, and in InitSet
 * gives its lists and grids a maker and a filler for items before it gives them a count. From then
 * on widget events drive the pages: handlers read the widget's state and write it to a text or
 * pass it to another widget. The page types are local to the file, so outside code gets at them
 * through registration and through StartAt, which needs a page already opened.
 */
#include "app/gallery_pages.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "compui/plug/qo_dot_plug.h"
#include "compui/plug/qo_grid_select_item_plug.h"
#include "compui/plug/qo_loc_plug.h"
#include "compui/qo_arts.h"
#include "compui/qo_btns.h"
#include "compui/qo_grid.h"
#include "compui/qo_list.h"
#include "compui/qo_page.h"
#include "compui/qo_tabs.h"
#include "compui/qo_wind.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/core/type_name.h"
#include "modules/common/once_wind.h"

namespace gallery {

namespace {

using qoro::compui::QoArts;
using qoro::compui::QoBtns;
using qoro::compui::QoGrid;
using qoro::compui::QoList;
using qoro::compui::QoListEnum;
using qoro::compui::QoPage;
using qoro::compui::QoTabs;
using qoro::compui::QoWind;
using qoro::compui::plug::QoDotPlug;
using qoro::compui::plug::QoGridSelectItemPlug;
using qoro::compui::plug::QoLocPlug;

// A part of a page by path; a missing one is logged and the page goes on without it.
template <class T>
T* Part(const engine::GameObject& root, std::string_view path) {
  engine::GameObject* found = root.Find(path);
  T* part = found != nullptr ? found->GetComponent<T>() : nullptr;
  if (part == nullptr)
    engine::Log::Error("gallery page '{}': no {} at '{}'", root.name(), qoro::TypeName<T>(), path);
  return part;
}

// Goes through Part, so a missing text is logged at every call, not just the first.
void SetText(engine::GameObject& root, std::string_view path, const std::string& value) {
  if (auto* text = Part<engine::Text>(root, path)) text->SetText(value);
}

// A fresh copy of an item template under a grid.
QoGrid::Item* MakeItem(QoGrid* grid, const char* path) {
  // The new object is made directly under the grid. A failed instantiation is passed on as null
  // and not dereferenced.
  engine::GameObject* made = engine::AssetStore::Current().Instantiate(path, &grid->gameObject());
  return made != nullptr ? made->rectTransform() : nullptr;
}

constexpr int kRows = 1000;
// Used for both the card list and the stepper's upper limit, which have to agree for the two to
// stay in step.
constexpr int kCards = 12;
// Has to match the card layout: OnCardTarget divides a scroll distance by it to get a card number.
constexpr float kCardPitch = 210;  // 190 wide, 20 apart
// FillRow picks from these with a modulus of 4, so a change in their number has to be made there
// too.
constexpr unsigned kRowTints[] = {0xFFF4D6, 0xE4F1FF, 0xFCE4F2, 0xE3F8E6};

// Shows a lazily filled list of a thousand rows with jump buttons, and a card list tied both ways
// to a stepper. The fillers are static and work from the item and index alone, so an item can be
// filled again for another index.
class ListPage : public modules::common::OnceWind {
 public:
  static void Describe(engine::ComponentType<ListPage>& type) { type.Name("ListPage").Inherit<QoWind>(); }

  // Shows the long list with row `row` (from 1) at the top, at once.
  void ShowRow(int row) {
    QoList* rows = _rows.Get();
    if (rows == nullptr) return;
    // The immediate mode is wanted for this one scroll only. It is set back right after, so that
    // the jump buttons do not inherit it.
    rows->SetListenChange(static_cast<float>(STYLE_NONE), QoListEnum::IMMD_IMMD);
    // Callers count rows from 1 and the list counts items from 0: row 500 is item 499.
    rows->ScrollToItem(row - 1);
    rows->SetListenChange(static_cast<float>(STYLE_NONE), QoListEnum::IMMD_NONE);
  }

 protected:
  void InitGet() override {
    engine::GameObject& root = gameObject();
    _rows = Part<QoList>(root, "rows");
    _cards = Part<QoList>(root, "cards");
    _stepper = Part<QoPage>(root, "stepper");
    WaitChild({_rows.Get(), _cards.Get(), _stepper.Get()});
    QoWind::InitGet();
  }

  void InitSet() override {
    engine::GameObject& root = gameObject();
    if (QoList* rows = _rows.Get(); rows != nullptr && rows->Grid() != nullptr) {
      rows->SetListStyle(QoListEnum::TYPE_Y, QoListEnum::LAZY_VIVO);
      QoGrid* grid = rows->Grid();
      // The maker captures just the grid pointer and the filler is static, so neither holds on to
      // the page. Both are set before the count, which is what calls for items.
      grid->SetItemStyle([grid] { return MakeItem(grid, "module/gallery/ListRow"); }, &ListPage::FillRow);
      rows->SetLazyData(kRows);
    }
    if (QoList* cards = _cards.Get(); cards != nullptr && cards->Grid() != nullptr) {
      cards->SetListStyle(QoListEnum::TYPE_X, QoListEnum::LAZY_VIVO);
      cards->SetStepItem(true);
      QoGrid* grid = cards->Grid();
      grid->SetItemStyle([grid] { return MakeItem(grid, "module/gallery/ListCard"); }, &ListPage::FillCard);
      grid->SetDataForNow(kCards);
      cards->EvtSetTarg.Add({this, &ListPage::OnCardTarget});
    }
    if (QoPage* stepper = _stepper.Get()) {
      // The arguments are the lowest, highest and current page; OnCardTarget changes only the
      // third. The handler is added afterwards, so this first setting does not scroll the cards.
      stepper->SetData(1, kCards, 1);
      stepper->EvtChange.Add({this, &ListPage::OnPage});
    }
    for (const char* name : {"btnTop", "btnMid", "btnEnd"}) {
      if (auto* button = Part<QoBtns>(root, name)) button->EvtClick.Add({this, &ListPage::OnJump});
    }
    QoWind::InitSet();
  }

  void Update() override {
    QoList* rows = _rows.Get();
    if (rows == nullptr || rows->Grid() == nullptr) return;
    engine::GameObject& grid = rows->Grid()->gameObject();
    const int objects = grid.childCount();
    int shown = 0;
    // Each active child adds 1, so the difference between objects and shown is the number of row
    // objects present but hidden.
    for (int i = 0; i < objects; ++i) shown += grid.GetChild(i)->activeSelf();
    // Takes a row as 100 units high: a scroll of 250 is cut to 2, so row 3 is at the top.
    // Positions below zero count as 0, and the status line caps the result at kRows for a scroll
    // past the end.
    const int top = static_cast<int>(std::max(rows->nows(), 0.0f) / 100.0f) + 1;
    const std::string status = fmt::format("row {} of {} at the top · {} row objects, {} shown",
                                           std::min(top, kRows), kRows, objects, shown);
    // The text is touched only when it differs from the last one. The assignment inside the call
    // stores the new status for the next frame's comparison.
    if (status != _status) SetText(gameObject(), "status", _status = status);
  }

 private:
  static void FillRow(QoGrid::Item* item, int index) {
    // A negative index stands for no row, and would also reach outside the tint table.
    if (index < 0) return;
    engine::GameObject& row = item->gameObject();
    if (auto* face = row.GetComponent<engine::Image>())
      face->SetColor(engine::Color::Hex(kRowTints[index % 4]));
    // Titles count from 1: index 5 is shown as "Row 6" and takes the second tint, as 5 % 4 is 1.
    SetText(row, "title", fmt::format("Row {}", index + 1));
    if (auto* number = Part<QoArts>(row, "num")) number->SetStrs(std::to_string(index + 1));
  }

  static void FillCard(QoGrid::Item* item, int index) {
    if (index < 0) return;
    engine::GameObject& card = item->gameObject();
    // Titles count from 1 while the icons repeat after five: index 0 and index 5 both show tool1,
    // and the last card, index 11, shows tool2.
    SetText(card, "title", fmt::format("Card {}", index + 1));
    if (auto* icon = Part<engine::Image>(card, "icon"))
      icon->SetSprite(engine::AssetStore::Current().LoadSprite(
          fmt::format("module/common/texture/tool{}", index % 5 + 1)));
  }

  void OnPage(QoPage* stepper) {
    // The stepper counts from 1 and the list from 0, so page 4 scrolls to item 3. OnCardTarget
    // adds the 1 back.
    if (QoList* cards = _cards.Get()) cards->ScrollToItem(stepper->now() - 1);
  }

  // A card list settling on a card moves the stepper along, without asking it back.
  void OnCardTarget(QoList* cards) {
    // A target 630 units along gives 630 / 210 = 3, so the stepper moves to 4. The absolute value
    // makes the direction's sign irrelevant, and rounding absorbs small offsets. STYLE_NONE in the
    // first two places leaves the stepper's limits alone.
    if (QoPage* stepper = _stepper.Get())
      stepper->SetData(QoPage::STYLE_NONE, QoPage::STYLE_NONE,
                       static_cast<int>(std::lround(std::abs(cards->ends()) / kCardPitch)) + 1);
  }

  void OnJump(QoBtns* button) {
    QoList* rows = _rows.Get();
    if (rows == nullptr) return;
    const std::string& name = button->gameObject().name();
    if (name == "btnTop") rows->ScrollByCoord(0);
    // Item 499, which is row 500; the end button goes to item 999, row 1000.
    if (name == "btnMid") rows->ScrollToItem(kRows / 2 - 1);
    if (name == "btnEnd") rows->ScrollToItem(kRows - 1);
  }

  engine::Ref<QoList> _rows;
  engine::Ref<QoList> _cards;
  engine::Ref<QoPage> _stepper;
  // The status text last written, compared in Update.
  std::string _status;
};

// Shows plugs that come from two sides: the dots and the lock are fetched by name from buttons,
// while the selection plug is added to the tile grid in code.
class PlugPage : public modules::common::OnceWind {
 public:
  static void Describe(engine::ComponentType<PlugPage>& type) { type.Name("PlugPage").Inherit<QoWind>(); }

 protected:
  void InitGet() override {
    engine::GameObject& root = gameObject();
    _mail = Part<QoBtns>(root, "btnMail");
    _gift = Part<QoBtns>(root, "btnGift");
    _tool = Part<QoBtns>(root, "tool");
    _switch = Part<QoTabs>(root, "switch");
    _tiles = Part<QoGrid>(root, "tiles");
    _stepper = Part<QoPage>(root, "stepper");
    WaitChild({_mail.Get(), _gift.Get(), _tool.Get(), _switch.Get(), _tiles.Get(), _stepper.Get()});
    QoWind::InitGet();
  }

  void InitSet() override {
    engine::GameObject& root = gameObject();
    if (auto* again = Part<QoBtns>(root, "btnDots")) again->EvtClick.Add({this, &PlugPage::OnDotsAgain});
    if (auto* lock = Part<QoBtns>(root, "btnLock")) lock->EvtClick.Add({this, &PlugPage::OnLock});
    if (QoBtns* tool = _tool.Get()) tool->EvtClick.Add({this, &PlugPage::OnTool});
    if (QoTabs* toggle = _switch.Get()) {
      toggle->EvtChange.Add({this, &PlugPage::OnSwitch});
      // Called by hand so that the text tells the toggle's starting state before anyone touches
      // it.
      OnSwitch(toggle);
    }
    if (QoGrid* tiles = _tiles.Get()) {
      // The maker captures the page, since MakeTile builds each tile under the page's own grid.
      tiles->SetItemStyle([this] { return MakeTile(); }, &PlugPage::FillTile);
      tiles->SetDataForNow(5);
      // The plug gets two callbacks: OnSelect learns which tile was chosen, and Highlight turns
      // the ring of a given tile on or off.
      auto* plug = tiles->gameObject().AddComponent<QoGridSelectItemPlug>(
          QoGridSelectItemPlug::CallBack(this, &PlugPage::OnSelect),
          QoGridSelectItemPlug::SelectInfo(&PlugPage::Highlight));
      tiles->RegPlug(plug);
    }
    // Runs from 1 to 9 and starts at 3. It has no handler, so nothing else on the page follows it.
    if (QoPage* stepper = _stepper.Get()) stepper->SetData(1, 9, 3);
    ShowLock();
    SetText(root, "selState", "Tap a tile");
    QoWind::InitSet();
  }

 private:
  // Builds a tile in code, without a template: the face on the tile itself, then a ring and an
  // icon as children. The child names "sel" and "icon" are the ones Highlight and FillTile look
  // up, so they have to change together.
  QoGrid::Item* MakeTile() {
    QoGrid* tiles = _tiles.Get();
    engine::GameObject* tile = tiles->gameObject().CreateChild("tile", true);
    tile->rectTransform()->SetSizeDelta({104, 104});
    tile->rectTransform()->SetPivot({0, 0});
    auto* face = tile->AddComponent<engine::Image>();
    face->SetSprite(engine::AssetStore::Current().LoadSprite("module/common/texture/white_round"));
    face->SetType(engine::Image::Type::kSliced);
    engine::GameObject* glow = tile->CreateChild("sel", true);
    // The ring is 20 units larger than the tile each way, so that it shows around the face.
    glow->rectTransform()->SetSizeDelta({124, 124});
    auto* ring = glow->AddComponent<engine::Image>();
    ring->SetSprite(engine::AssetStore::Current().LoadSprite("module/common/texture/glow"));
    // The ring, like the icon below, takes no raycasts, so a tap lands on the tile's own face.
    ring->SetRaycastTarget(false);
    // Hidden until Highlight turns it on for a chosen tile.
    glow->SetActive(false);
    engine::GameObject* icon = tile->CreateChild("icon", true);
    icon->rectTransform()->SetSizeDelta({88, 88});
    icon->AddComponent<engine::Image>()->SetRaycastTarget(false);
    return tile->rectTransform();
  }

  static void FillTile(QoGrid::Item* item, int index) {
    if (index < 0) return;
    // The index maps straight to a texture with no wrap: the five tiles show tool1 to tool5.
    if (auto* icon = Part<engine::Image>(item->gameObject(), "icon"))
      icon->SetSprite(
          engine::AssetStore::Current().LoadSprite(fmt::format("module/common/texture/tool{}", index + 1)));
  }

  static void Highlight(engine::GameObject* tile, bool on) {
    if (engine::GameObject* glow = tile->FindChild("sel")) glow->SetActive(on);
  }

  void OnSelect(engine::GameObject* tile) {
    if (tile != nullptr) Highlight(tile, true);
    QoGrid* tiles = _tiles.Get();
    // The tile arrives as an object, so its number is found by comparing addresses with the grid's
    // items. It stays -1 for a null tile or one not in the grid, and the text then reads "Nothing
    // selected".
    int index = -1;
    if (tiles != nullptr) {
      for (std::size_t i = 0; i < tiles->LisItem().size(); ++i) {
        if (tile != nullptr && &tiles->LisItem()[i]->gameObject() == tile) index = static_cast<int>(i);
      }
    }
    // Indexed directly by tile, so there must be a name for each of the five tiles that InitSet
    // asks for.
    static const char* const names[] = {"hint", "take back", "freeze", "shuffle", "power"};
    SetText(gameObject(), "selState",
            index >= 0 ? fmt::format("Selected: tool {}, {}", index + 1, names[index]) : "Nothing selected");
  }

  void OnDotsAgain(QoBtns*) {
    // The mail dot carries a number that grows with every press, the first one giving 4 as _mails
    // starts at 3. The gift dot is marked with no text at all.
    if (QoBtns* mail = _mail.Get()) {
      if (auto* dot = dynamic_cast<QoDotPlug*>(mail->GetPlug(QoDotPlug::NAME)))
        dot->SetMark(true, std::to_string(++_mails));
    }
    if (QoBtns* gift = _gift.Get()) {
      if (auto* dot = dynamic_cast<QoDotPlug*>(gift->GetPlug(QoDotPlug::NAME)))
        dot->SetMark(true, std::nullopt);
    }
  }

  QoLocPlug* Lock() const {
    // Gives null when the button is missing and also when it has no such plug, so callers need a
    // single test.
    QoBtns* tool = _tool.Get();
    return tool != nullptr ? dynamic_cast<QoLocPlug*>(tool->GetPlug(QoLocPlug::NAME)) : nullptr;
  }

  void OnLock(QoBtns* button) {
    if (QoLocPlug* lock = Lock()) {
      // Turns the lock to the opposite of its present state. The level goes up on every press,
      // unlocking included, so the first press passes "Lv 6".
      lock->SetLock(!lock->shown(), fmt::format("Lv {}", ++_level));
      // The state is read back after the change, and the label offers the opposite action.
      button->label(lock->shown() ? "Unlock" : "Lock");
    }
    ShowLock();
  }

  void OnTool(QoBtns*) {
    // The handler asks the lock itself, so a tap on a locked tool is answered with a different
    // text.
    QoLocPlug* lock = Lock();
    SetText(gameObject(), "lockState", lock != nullptr && lock->shown() ? "Locked!" : "Hint used");
  }

  void ShowLock() {
    QoLocPlug* lock = Lock();
    SetText(gameObject(), "lockState", lock != nullptr && lock->shown() ? "Locked" : "Open: tap it");
  }

  void OnSwitch(QoTabs* toggle) {
    SetText(gameObject(), "switchState", toggle->selected() ? "Music on" : "Music off");
  }

  engine::Ref<QoBtns> _mail, _gift, _tool;
  engine::Ref<QoTabs> _switch;
  engine::Ref<QoGrid> _tiles;
  engine::Ref<QoPage> _stepper;
  int _mails = 3;
  int _level = 5;
};

}  // namespace

void RegisterGalleryPages(engine::ComponentRegistry& registry) {
  registry.Register<ListPage>();
  registry.Register<PlugPage>();
}

void StartAt(engine::GameObject* page, int row) {
  // A row of 0 or less means that no row was asked for. A page without a ListPage component, such
  // as PlugPage, is left as it opened.
  if (page == nullptr || row <= 0) return;
  if (auto* list = page->GetComponent<ListPage>()) list->ShowRow(row);
}

}  // namespace gallery
