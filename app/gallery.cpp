/*
 * Shows the UI toolkit inside the started game and runs it in a window or for a bounded number of
 * headless frames. Run picks the mode, and Build registers the component types, starts the game
 * and opens the gallery view, in that order. The view's Start then finds the template's parts by
 * path and subscribes its handlers, while its Update moves the percent bar, opens the first window
 * or page and writes the status line. Windows set themselves up in InitGet and InitSet and release
 * their tab group in OnHideOver. The reward count and banner flag are file-level, so they outlast
 * any single window.
 */
#include "app/gallery.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "app/app_options.h"
#include "app/gallery_pages.h"
#include "bridge/admg.h"
#include "compui/managers/qo_wind_ctrl.h"
#include "compui/qo_btns.h"
#include "compui/qo_prog.h"
#include "compui/qo_tabs.h"
#include "compui/qo_wind.h"
#include "config/asset_ctrl.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/platform/command_line.h"
#include "engine/platform/window_loop.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/core/template_part.h"
#include "framework/game.h"
#include "framework/mvc/qo_view.h"
#include "framework/notf.h"
#include "framework/util/qo_hand_acti.h"
#include "framework/util/qo_util.h"
#include "modules/common/once_wind.h"
#include "modules/common/open_window.h"
#include "modules/game_start.h"
#include "modules/layer/layer.h"

namespace gallery {

namespace {

using modules::layer::LayerName;
using mvc::Notf;
using qoro::compui::QoBtns;
using qoro::compui::QoTabs;
using qoro::compui::QoWind;

// Rewards paid to the gallery's windows for watched videos; whether the banner is asked for.
int rewards = 0;
// Kept outside the windows, which are destroyed when hidden: a window opened later goes on
// toggling from the last state.
bool banner = false;

// Finds a part by its path below the root. A missing object and a missing component both end in
// one logged error and null, so callers test the result and carry on without that piece.
template <class T>
T* Part(engine::GameObject& root, std::string_view path) {
  engine::GameObject* found = root.Find(path);
  T* part = found != nullptr ? found->GetComponent<T>() : nullptr;
  if (part == nullptr) engine::Log::Error("gallery: no {} at '{}'", qoro::TypeName<T>(), path);
  return part;
}

// A fresh window from its template, shown on its layer.
engine::GameObject* OpenWindow(std::string_view path, const char* layer) {
  // The object is handed back so that a caller can go on working with the page, as the start page
  // does to scroll to its row.
  QoWind* wind = modules::common::OpenWind<QoWind>(path, layer);
  return wind != nullptr ? &wind->gameObject() : nullptr;
}

// The windows of the gallery: a tab pair switching two pages (when the template has them)
// and buttons to stack another window, raise an alert and close. Used once: destroyed when
// hidden.
class GalleryWindow : public modules::common::OnceWind {
 public:
  // Names QoWind as the base, the type by which OpenWindow asks for every window it opens.
  static void Describe(engine::ComponentType<GalleryWindow>& type) {
    type.Name("GalleryWindow").Inherit<QoWind>();
  }

 protected:
  // The lookups use Find directly and not Part, so a template without the tabs or some of the
  // buttons is accepted without an error.
  void InitGet() override {
    engine::GameObject& root = gameObject();
    const auto find = [&](const char* path) -> engine::GameObject* { return root.Find(path); };
    if (engine::GameObject* tab = find("tabs/tabA")) _tabA = tab->GetComponent<QoTabs>();
    if (engine::GameObject* tab = find("tabs/tabB")) _tabB = tab->GetComponent<QoTabs>();
    for (const char* name :
         {"btnStack", "btnAlert", "btnClose", "btnVideo", "btnInsert", "btnBanner", "btnPriv"}) {
      // An object of that name may lack the component, so a null can enter the list; InitSet tests
      // each entry before subscribing.
      if (engine::GameObject* button = find(name)) _buttons.emplace_back(button->GetComponent<QoBtns>());
    }
    WaitChild({_tabA.Get(), _tabB.Get()});
    QoWind::InitGet();
  }

  void InitSet() override {
    // With either tab missing no group is made: _group stays empty and the pages are left as the
    // template has them.
    if (_tabA && _tabB) {
      // A window named "Sample" with COUNT at 3 gets the group "Sample#3". The name is stored
      // because OnHideOver has to release exactly the group registered here.
      _group = fmt::format("{}#{}", windName, COUNT);
      QoTabs::regTab(_group, _tabA.Get());
      QoTabs::regTab(_group, _tabB.Get());
      _tabA->EvtChange.Add({this, &GalleryWindow::OnPage});
      _tabB->EvtChange.Add({this, &GalleryWindow::OnPage});
      // Called once by hand so that the visible page agrees with the tabs before any change event
      // comes.
      OnPage(_tabA.Get());
    }
    // All the buttons share one handler, which tells them apart by object name.
    for (const auto& button : _buttons) {
      if (button) button->EvtClick.Add({this, &GalleryWindow::OnButton});
    }
    QoWind::InitSet();
  }

  // Releases the tab group before the base class finishes hiding the window, and skips windows
  // that never registered one.
  void OnHideOver() override {
    if (!_group.empty()) QoTabs::degTab(_group);
    OnceWind::OnHideOver();
  }

 private:
  void OnPage(QoTabs* tab) {
    (void)tab;
    // The page is chosen from the second tab's state and not from the argument, so an event from
    // either tab gives the same answer. Reading _tabB without a test relies on InitSet, which
    // subscribes this handler only when both tabs exist.
    const bool first = !_tabB->selected();
    if (engine::GameObject* page = gameObject().FindChild("page1")) page->SetActive(first);
    if (engine::GameObject* page = gameObject().FindChild("page2")) page->SetActive(!first);
  }

  void OnButton(QoBtns* button) {
    // These are the object names in the template: renaming a button there means changing it here
    // and in InitGet.
    const std::string& name = button->gameObject().name();
    if (name == "btnStack") OpenWindow("module/gallery/LurkWindow", LayerName::POPOP);
    if (name == "btnAlert") OpenWindow("module/gallery/SampleAlert", LayerName::ALERT);
    if (name == "btnClose") HideType(0);
    // Paid like a reward window: in the success callback, and only while this window lives.
    if (name == "btnVideo")
      ADMG::Ins().ShowVideos(
          qoro::util::QoHandActi<>::C(&gameObject(), qoro::Bind(this, &GalleryWindow::OnVideo)));
    if (name == "btnInsert") ADMG::Ins().ShowInsert();
    if (name == "btnPriv") ADMG::Ins().ShowPriv();
    if (name == "btnBanner") {
      // Flipped first, so the new value picks the call: the first press makes it true and shows
      // the banner, the second hides it.
      banner = !banner;
      banner ? ADMG::Ins().ShowBanner() : ADMG::Ins().HideBanner();
    }
  }
  void OnVideo() {
    // Raised before it is reported, so the first video is sent as "gallery_video1" and the status
    // line shows the same number.
    ++rewards;
    ADMG::Ins().Analyse(fmt::format("gallery_video{}", rewards));
  }

  engine::Ref<QoTabs> _tabA;
  engine::Ref<QoTabs> _tabB;
  std::vector<engine::Ref<QoBtns>> _buttons;
  // Empty until InitSet registers the tabs, which is how OnHideOver knows whether there is a group
  // to release.
  std::string _group;
};

// The gallery page in the main layer.
class GalleryView : public qoro::mvc::QoView {
 public:
  static void Describe(engine::ComponentType<GalleryView>& type) { type.Name("GalleryView"); }

  // A page to open at once instead of the sample window ("ListPage", "ListPage@500").
  static inline std::string StartPage;

 protected:
  void Start() override {
    engine::GameObject& root = gameObject();
    // Keep clear of a notch: the unsafe margin in design units.
    bool inert = false;
    if (auto* content = qoro::NeedPart<engine::RectTransform>(*this, "content", inert)) {
      // Converts the inset from screen to design units by the ratio of the two widths. If W were
      // 750 on a screen 1500 wide, an inset of 60 would become 30. The cast to float keeps the
      // division from being cut to a whole number.
      float margin = static_cast<float>(qoro::util::QoUtil::SafeArea()) * qoro::compui::QoCompUI::W /
                     static_cast<float>(engine::Screen::width());
      // Negative, because the top edge has to move down from its anchor.
      content->SetOffsetMax({0, -margin});
    }
    _skin = Part<QoBtns>(root, "content/buttons/btnSkin");
    _clicks = Part<engine::Text>(root, "content/buttons/clicks");
    for (int i = 0; i < 4; ++i)
      _strip[i] = Part<engine::Image>(root, fmt::format("content/buttons/strip/s{}", i));
    if (_skin) _skin->EvtClick.Add({this, &GalleryView::OnSkin});
    if (auto* tint = Part<QoBtns>(root, "content/buttons/btnTint"))
      tint->EvtClick.Add({this, &GalleryView::OnCount});
    if (auto* off = Part<QoBtns>(root, "content/buttons/btnOff")) off->mouseEnabled(false);
    // Fills the strip for the starting style; after this only OnSkin refreshes it.
    ShowStrip();

    _selected = Part<engine::Text>(root, "content/tabs/selected");
    for (const char* name : {"tabDay", "tabWeek", "tabAll"}) {
      if (auto* tab = Part<QoTabs>(root, fmt::format("content/tabs/{}", name))) {
        // The three tabs share one group name. The sound toggle below is put in no group, so it
        // switches on its own.
        QoTabs::regTab("gallery", tab);
        tab->EvtChange.Add({this, &GalleryView::OnTab});
      }
    }
    _sound = Part<engine::Text>(root, "content/tabs/sound");
    if (auto* toggle = Part<QoTabs>(root, "content/tabs/toggle"))
      toggle->EvtChange.Add({this, &GalleryView::OnSound});

    using Text = QoProg::QoProgText;
    using Maxs = QoProg::QoProgMaxs;
    // Kept in a member because Update feeds it every frame; the bars below get one fixed value
    // here and are not stored.
    _percent = Part<QoProg>(root, "content/progress/percentRow/percent");
    if (auto* bar = Part<QoProg>(root, "content/progress/slashRow/slash")) {
      bar->SetProgStyle(Text::SLASH, Maxs::ORIG, std::nullopt, 0);
      bar->SetData(3, QoProg::STYLE_NONE, 10);
    }
    if (auto* bar = Part<QoProg>(root, "content/progress/noneRow/none")) {
      // Only the text style is changed here, straight on the field, while the other sample bars
      // pass a text and a maximum style together.
      bar->_typeText = Text::NONE;
      bar->SetData(0.6f, QoProg::STYLE_NONE, 1);
    }
    if (auto* bar = Part<QoProg>(root, "content/progress/onenRow/onen")) {
      bar->SetProgStyle(Text::SLASH, Maxs::ONEN);
      bar->SetData(1, QoProg::STYLE_NONE, 1);
    }
    if (auto* bar = Part<QoProg>(root, "content/progress/textRow/text")) {
      bar->SetProgStyle(Text::PERCENT, Maxs::TEXT);
      bar->SetData(1, QoProg::STYLE_NONE, 1);
    }

    if (auto* open = Part<QoBtns>(root, "content/windows/btnOpen"))
      open->EvtClick.Add({this, &GalleryView::OnOpen});
    if (auto* alert = Part<QoBtns>(root, "content/windows/btnAlert"))
      alert->EvtClick.Add({this, &GalleryView::OnAlert});
    if (auto* lock = Part<QoBtns>(root, "content/windows/btnLock"))
      lock->EvtClick.Add({this, &GalleryView::OnLock});
    _status = Part<engine::Text>(root, "content/windows/status");
    // Both buttons share OnPage, which chooses the template by the button's name.
    for (const char* name : {"btnLists", "btnPlugs"}) {
      if (auto* button = Part<QoBtns>(root, fmt::format("content/pages/{}", name)))
        button->EvtClick.Add({this, &GalleryView::OnPage});
    }
  }

  void Update() override {
    // This clock drives the percent bar and the delay before the sample window. With a period of
    // 3.6 seconds, the bar stands at 0.5 after 1.5 seconds, is capped at 1 from 3.0 on, and
    // returns to 0 at 3.6.
    _time += engine::Time::deltaTime();
    // The percent bar fills over three seconds, holds a moment at full, and starts again.
    if (QoProg* bar = _percent.Get())
      bar->SetData(std::min(std::fmod(_time, 3.6f) / 3.0f, 1.0f), QoProg::STYLE_NONE, 1);
    // The flag is set before the name is checked, so a wrong name is logged once and not on every
    // frame. It also keeps the sample window from opening on top of the requested page.
    if (!_opened && !StartPage.empty()) {
      _opened = true;
      // "ListPage@500" gives the name "ListPage" and row 500. Without an "@", find returns npos
      // and substr takes the whole text as the name.
      const std::size_t at = StartPage.find('@');
      const std::string name = StartPage.substr(0, at);
      // Only the gallery's own pages: the name becomes a resource path.
      if (name == "ListPage" || name == "PlugPage") {
        engine::GameObject* page = OpenWindow("module/gallery/" + name, LayerName::POPOP);
        // Row 0 means no jump: StartAt ignores it, and ignores a null page too. Text after the "@"
        // that atoi cannot read as a number also gives 0.
        StartAt(page, at == std::string::npos ? 0 : std::atoi(StartPage.c_str() + at + 1));
      } else {
        engine::Log::Error("gallery: no page '{}' (ListPage or PlugPage)", name);
      }
    }
    if (!_opened && _time >= 1.5f) {
      _opened = true;
      OpenWindow("module/gallery/SampleWindow", LayerName::POPOP);
    }
    if (engine::Text* status = _status.Get()) {
      // Looked up afresh each frame; when the module is absent or of another type, the line shows
      // 0 locks.
      auto* layer = dynamic_cast<modules::layer::Layer*>(Game::Ins()->GetModule("Layer").Get());
      const auto open = [](const char* name) {
        // The window controller is sought on the child of RootUI that bears the layer's name. A
        // missing object or controller counts as 0 windows.
        engine::GameObject* windows = engine::Runtime::Current()->scene().Find(std::string("RootUI/") + name);
        auto* ctrl =
            windows != nullptr ? windows->GetComponent<qoro::compui::managers::QoWindCtrl>() : nullptr;
        return ctrl != nullptr ? ctrl->windows().size() : 0;
      };
      status->SetText(fmt::format("input locks {} · windows: popop {}, alert {} · rewards {}",
                                  layer != nullptr ? layer->lockCount() : 0, open(LayerName::POPOP),
                                  open(LayerName::ALERT), rewards));
    }
  }

 private:
  void OnSkin(QoBtns* button) {
    // One minus the style swaps 0 and 1. The label and the strip read the style back from the
    // button, so they have to come after this call.
    button->SetSkinStyle(1 - button->_style);
    button->label(fmt::format("Style {}", button->_style));
    ShowStrip();
    OnCount(button);
  }
  // The four state skins of the style the button shows now.
  void ShowStrip() {
    QoBtns* skin = _skin.Get();
    if (skin == nullptr) return;
    for (int i = 0; i < 4; ++i) {
      // The sprites lie in one flat list, style after style. If StatNums is 4, state 2 of style 1
      // is entry 6. The size test leaves a strip image unchanged when the list has no such entry.
      const auto at = static_cast<std::size_t>(skin->_style * QoBtns::StatNums + i);
      if (_strip[i] && at < skin->_lisSprite.size()) _strip[i]->SetSprite(skin->_lisSprite[at]);
    }
  }
  void OnCount(QoBtns* button) {
    (void)button;
    if (engine::Text* clicks = _clicks.Get()) clicks->SetText(fmt::format("Clicks: {}", ++_count));
  }
  void OnTab(QoTabs* tab) {
    // A tab reporting that it was deselected is ignored, so the text names the one now on.
    if (tab->selected() && _selected) _selected->SetText("Selected: " + tab->label());
  }
  void OnSound(QoTabs* tab) {
    // The volume goes out as a game notification, 1 or 0, so the view needs no link to the code
    // that plays sound.
    Game::Ins()->Send(Notf::SET_VOICE_VOLUME, tab->selected() ? 1 : 0);
    if (_sound) _sound->SetText(tab->selected() ? "Sound on" : "Sound off");
  }
  void OnOpen(QoBtns*) { OpenWindow("module/gallery/SampleWindow", LayerName::POPOP); }
  void OnAlert(QoBtns*) { OpenWindow("module/gallery/SampleAlert", LayerName::ALERT); }
  void OnLock(QoBtns*) { Game::Ins()->Send(Notf::LOCK_OPER, 2.0f); }
  void OnPage(QoBtns* button) {
    // Any name but "btnLists" opens PlugPage, which is enough because Start subscribes only two
    // buttons.
    OpenWindow(
        button->gameObject().name() == "btnLists" ? "module/gallery/ListPage" : "module/gallery/PlugPage",
        LayerName::POPOP);
  }

  // Each reference stays empty when Start did not find its part, so the handlers and Update test
  // it before use.
  engine::Ref<QoBtns> _skin;
  engine::Ref<engine::Image> _strip[4];
  engine::Ref<engine::Text> _clicks;
  engine::Ref<engine::Text> _selected;
  engine::Ref<engine::Text> _sound;
  engine::Ref<engine::Text> _status;
  engine::Ref<QoProg> _percent;
  int _count = 0;
  float _time = 0;
  // Set by the start page or the sample window, whichever comes first, so at most one of them
  // opens by itself.
  bool _opened = false;
};

}  // namespace

void RegisterGalleryComponents(engine::ComponentRegistry& registry) {
  registry.Register<GalleryView>();
  registry.Register<GalleryWindow>();
  // The page types are local to their own source file, so they can only be registered by a
  // function defined there.
  RegisterGalleryPages(registry);
}

namespace {

// The game as it starts, with the gallery page in "mains" over whatever start-up showed there.
void Build(engine::Runtime& runtime) {
  // Comes first, so that the types are known by the time a template using them is opened.
  RegisterGalleryComponents(engine::ComponentRegistry::Global());
  Game* game = modules::StartGame(runtime);
  // If the game did not start there is no layer to show the view on, so it is not opened and the
  // run goes on without it.
  if (game != nullptr) modules::common::OpenWind<GalleryView>("module/gallery/Gallery", LayerName::MAINS);
  ADMG::Ins();
}

// Returns -1 when no window opens, which Run takes as the sign to go headless. The runtime here is
// destroyed on return, before the headless driver sets up its own.
int RunWindow(const engine::CommandLine& line) {
  engine::Runtime runtime(line.runtime);
  if (!engine::OpenWindow(runtime, line)) return -1;
  Build(runtime);
  engine::RunWindowFrames(runtime, line, 60);
  return 0;
}

}  // namespace

int Run(const app::AppOptions& app_options) {
  const engine::CommandLine& line = app_options.engine;
  // Must be set before Build, since the view reads it in its first update.
  GalleryView::StartPage = app_options.page;
  if (!line.runtime.headless) {
    int result = RunWindow(line);
    if (result >= 0) return result;
    engine::Log::Warn("gallery: no window could be opened; running headless");
  }
  engine::RuntimeOptions options = line.runtime;
  // Forced on because this point is also reached after a window failed to open, when the option is
  // still false. The copy is needed since the command line is const.
  options.headless = true;
  engine::HeadlessDriver driver(options);
  Build(driver.runtime());
  // Nobody can close a headless run, so its length is bounded: the requested number of frames, or
  // 300 when none is given.
  driver.Advance(line.frames.value_or(300));
  return 0;
}

}  // namespace gallery
