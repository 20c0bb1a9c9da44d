// Every object that carries components, in every template of the asset root, given a plain
// transform instead of its rect transform: the screen or window the template belongs to opens
// headless, runs, closes, and nothing crashes (components read their parts through the part
// guard and stay inert instead).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/app_options.h"
#include "app/gallery.h"
#include "bridge/admg.h"
#include "bridge/desktop/desktop_host.h"
#include "bridge/host_player.h"
#include "bridge/scripted_host.h"
#include "compui/managers/qo_wind_ctrl.h"
#include "config/asset_ctrl.h"
#include "engine/assets/asset_store.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "fuzz/mutations.h"
#include "modules/common/alert_data.h"
#include "modules/common/award_window.h"
#include "modules/common/get_tool_window.h"
#include "modules/common/open_window.h"
#include "modules/common/shop_window.h"
#include "modules/fight/main/aid_window.h"
#include "modules/fight/main/overflow_window.h"
#include "modules/fight/main/pause_window.h"
#include "modules/fight/main/peddle_window.h"
#include "modules/fight/main/restult_window.h"
#include "modules/fight/main/time_over_window.h"
#include "modules/fight/main/unlock_window.h"
#include "modules/fight/tool_lesson_view.h"
#include "modules/game_start.h"
#include "modules/mainui/get_skin_window.h"
#include "modules/mainui/info_window.h"
#include "modules/mainui/power_window.h"
#include "modules/mainui/rank_window.h"
#include "modules/mainui/set_name_window.h"
#include "modules/mainui/set_window.h"
#include "modules/mainui/sign_window.h"
#include "modules/mainui/skin_window.h"
#include "modules/module_cfgs.h"
#include "support/asset_overlay.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace modules::fight::main;
using namespace modules::mainui;
using namespace modules::common;

// How a template's screen or window comes up in a started game.
enum class Where { kHome, kPlay, kWindow, kHost, kGallery };

// One row of the table: the template's path under the asset root without ".json", and how Play
// reaches it. An empty `open` means that the start of the game, the fight module or the gallery is
// enough to bring the template up.
struct Opening {
  const char* path;
  Where where;
  std::function<void(engine::Runtime&)> open;  // windows and the host: what brings it up
  const char* page = "";                       // the gallery page that shows it
};

// GoogleTest finds this by argument-dependent lookup and prints the path for a parameter; without
// it a failure would show the struct as raw bytes.
void PrintTo(const Opening& opening, std::ostream* out) { *out << opening.path; }

// Makes the `open` step of a window row. The window type is given explicitly and the arguments are
// deduced from the call.
template <class T, class... A>
std::function<void(engine::Runtime&)> Window(A... args) {
  // Captures by copy because the closure sits in a static table and runs long after the row was
  // built, once for every altered object. When OpenWind gives null, Show is skipped, so a window
  // that could not be opened is not a crash.
  return [=](engine::Runtime& runtime) {
    if (T* wind = OpenWind<T>(runtime, T::PATH)) wind->Show(args...);
  };
}

// The table is built on the first call, so it is ready whenever GoogleTest asks for the
// parameters, whatever the order of static initialisation. A new template under module/ needs a
// row here, or the completeness test below fails.
const std::vector<Opening>& Openings() {
  static const std::vector<Opening> all = {
      {"module/common/Alert", Where::kWindow,
       [](engine::Runtime&) {
         // The alert comes up through a notification rather than OpenWind, so this row needs the
         // started game that Play sets up first.
         Game::Ins()->Send(mvc::Notf::ALERT, std::make_shared<AlertData>(std::string("x")));
       }},
      {"module/common/AwardWindow", Where::kWindow, Window<AwardWindow>(1, qoro::Delegate<void()>())},
      {"module/common/PowerWindow", Where::kWindow, Window<PowerWindow>()},
      {"module/fight/AidWindow", Where::kWindow, Window<AidWindow>(2, qoro::Delegate<void()>())},
      {"module/fight/FightGuideView", Where::kPlay, {}},
      {"module/fight/FightUIView", Where::kPlay, {}},
      {"module/fight/FightView", Where::kPlay, {}},
      {"module/fight/FlyStar", Where::kPlay, {}},
      {"module/fight/OverflowWindow", Where::kWindow, Window<OverflowWindow>()},
      {"module/fight/PauseWindow", Where::kWindow, Window<PauseWindow>()},
      {"module/fight/PeddleWindow", Where::kWindow, Window<PeddleWindow>()},
      {"module/fight/RestuleWindow", Where::kWindow, Window<RestultWindow>(4)},
      {"module/fight/TimeOverWindow", Where::kWindow, Window<TimeOverWindow>()},
      {"module/fight/ToolLessonView", Where::kPlay,
       [](engine::Runtime& runtime) {
         // The instance is checked before the component is looked up, and the component before
         // Note is called: with an altered template either may be missing, and the row then does
         // nothing more.
         com::qoro::core::GoAsset made = com::qoro::core::AssetCtrl::GetGo(
             runtime.Get<engine::AssetStore>(), modules::fight::ToolLessonView::PATH, true);
         if (auto* lesson = made.instance ? made->GetComponent<modules::fight::ToolLessonView>() : nullptr)
           lesson->Note("x");
       }},
      {"module/fight/UnlockWindow", Where::kWindow, Window<UnlockWindow>(qoro::Delegate<void()>())},
      {"module/fight/elim_effc", Where::kPlay, {}},
      {"module/gallery/Gallery", Where::kGallery, {}},
      {"module/gallery/ListCard", Where::kGallery, {}, "ListPage"},
      {"module/gallery/ListPage", Where::kGallery, {}, "ListPage"},
      {"module/gallery/ListRow", Where::kGallery, {}, "ListPage"},
      {"module/gallery/LurkWindow", Where::kGallery, {}},
      {"module/gallery/PlugPage", Where::kGallery, {}, "PlugPage"},
      {"module/gallery/SampleAlert", Where::kGallery, {}},
      {"module/gallery/SampleWindow", Where::kGallery, {}},
      {"module/host/BannerStrip", Where::kHost,
       [](engine::Runtime& runtime) { runtime.Get<ADMG>().ShowBanner(); }},
      {"module/host/InterstitialOverlay", Where::kHost,
       [](engine::Runtime& runtime) { runtime.Get<ADMG>().ShowInsert(); }},
      {"module/host/PrivacyDialog", Where::kHost,
       [](engine::Runtime& runtime) { runtime.Get<ADMG>().ShowPriv(); }},
      {"module/host/VideoOverlay", Where::kHost,
       [](engine::Runtime& runtime) { runtime.Get<ADMG>().ShowVideos(); }},
      {"module/loading/Loading", Where::kHome, {}},
      {"module/mainui/GetSkinWindow", Where::kWindow, Window<GetSkinWindow>(1)},
      {"module/mainui/GetToolWindow", Where::kWindow,
       Window<GetToolWindow>(std::vector<glm::vec2>{{1, 1}, {5, 2}}, false)},
      {"module/mainui/InfoWindow", Where::kWindow, Window<InfoWindow>()},
      {"module/mainui/MainView", Where::kHome, {}},
      {"module/mainui/RankWindow", Where::kWindow, Window<RankWindow>()},
      {"module/mainui/SetNameWindow", Where::kWindow,
       Window<SetNameWindow>(std::shared_ptr<qoro::util::QoHand>())},
      {"module/mainui/SetWindow", Where::kWindow, Window<SetWindow>()},
      {"module/mainui/ShopWindow", Where::kWindow, Window<ShopWindow>()},
      {"module/mainui/SignWindow", Where::kWindow, Window<SignWindow>()},
      {"module/mainui/SkinWindow", Where::kWindow, Window<SkinWindow>()},
      {"module/sound/SoundView", Where::kHome, {}},
  };
  return all;
}

// The template with its `index`-th object (pre-order) that has components and a rect
// transform given a plain transform instead; false when there is no such object.
bool PlainAt(nlohmann::json& object, int& index) {
  // An object with an empty component list does not count, so the numbering covers just the
  // objects this test can alter.
  if (object.contains("rectTransform") && object.contains("components") && !object["components"].empty()) {
    // The index is shared by reference through the whole recursion and counts down once per
    // matching object. Starting from 2, the first match compares 2 and leaves 1, the second
    // compares 1 and leaves 0, and the third compares 0 and is changed.
    if (index-- == 0) {
      object.erase("rectTransform");
      object["transform"] = nlohmann::json::object();
      return true;
    }
  }
  if (!object.contains("children")) return false;
  // Children are visited after their parent and in order, which makes the numbering stable from
  // one pass to the next. The first success ends the walk, so no more than one object is changed.
  for (auto& child : object["children"]) {
    if (PlainAt(child, index)) return true;
  }
  return false;
}

// Hides the windows held by the two layers under RootUI, alerts before popups. A missing root,
// layer or controller is passed over, because the altered object may be one that the lookup
// depends on.
void Close(engine::HeadlessDriver& driver) {
  engine::GameObject* root = driver.scene().Find("RootUI");
  for (const char* layer : {"alert", "popop"}) {
    engine::GameObject* holder = root != nullptr ? root->FindChild(layer) : nullptr;
    auto* ctrl = holder != nullptr ? holder->GetComponent<qoro::compui::managers::QoWindCtrl>() : nullptr;
    if (ctrl == nullptr) continue;
    for (auto* wind : ctrl->windows()) wind->HideType(0);
  }
}

// Starts the game on the overlay, brings up the template's screen or window, runs, closes.
void Play(const Opening& opening, const fs::path& assets) {
  // Declared before the driver, so the folder is destroyed after it and outlives the runtime that
  // uses it as its data directory. A fresh folder for each call keeps saved state from leaking
  // into the next pass.
  glint_test::TempFolder data;
  engine::RuntimeOptions options;
  options.assets_dir = assets.string();
  options.data_dir = data.path().string();
  options.headless = true;
  options.seed = 5;
  // The gallery is run from its own options for 40 frames, so this branch returns before a driver,
  // a host or the game is made. The `open` step is not used here; the page name selects what is
  // shown.
  if (opening.where == Where::kGallery) {
    app::AppOptions app;
    app.engine.runtime = options;
    app.engine.frames = 40;
    app.page = opening.page;
    gallery::Run(app);
    return;
  }
  engine::HeadlessDriver driver(options);
  std::shared_ptr<bridge::HostActivity> host;
  // The module/host templates are brought up through ADMG and need the desktop host, which takes
  // the runtime and so must be made after the driver. The other rows use a scripted host in watch
  // mode with a one millisecond delay.
  if (opening.where == Where::kHost) {
    host = std::make_shared<bridge::DesktopHost>(driver.runtime());
  } else {
    host = std::make_shared<bridge::ScriptedHost>(bridge::ScriptedHost::Mode::kWatch,
                                                  std::chrono::milliseconds(1));
  }
  // The activity is set before the game starts, so that a message sent during the start already
  // has a host to go to.
  driver.runtime().Get<bridge::HostPlayer>().SetCurrentActivity(host);
  modules::StartGame(driver.runtime());
  driver.AdvanceSeconds(0.5f, 0.05f);
  // The fight module must be requested before `open` runs, since the tool lesson row adds its view
  // to a running fight.
  if (opening.where == Where::kPlay)
    Game::Ins()->Send(mvc::Notf::SHOW_MODULE, std::string(modules::ModuleCfgs::FIGHT), true);
  if (opening.open) opening.open(driver.runtime());
  // Two seconds with the screen up give the components frames to update in; the last second, after
  // closing, does the same for whatever closing leaves running.
  driver.AdvanceSeconds(2, 0.1f);
  Close(driver);
  // Windows are closed before the fight is left, so both ways of tearing down are exercised one
  // after the other.
  if (opening.where == Where::kPlay) Game::Ins()->Send(mvc::Notf::FIGHT_BACK_HOME);
  driver.AdvanceSeconds(1, 0.1f);
}

// The objects of a template are shared among kShares tests (every kShares-th object each), so
// the big templates run side by side.
constexpr int kShares = 4;

// The parameter pairs a row of the table with a share number from 0 to kShares - 1.
class PlainTransform : public ::testing::TestWithParam<std::tuple<Opening, int>> {};

// Share 1 of 4 alters objects 1, 5, 9 and so on, one per pass, and starts a new game for each.
// Together the shares reach every matching object once. A template with two such objects leaves
// shares 2 and 3 with nothing to play, and they pass.
TEST_P(PlainTransform, EveryObjectOnAPlainTransformOpensRunsAndCloses) {
  const Opening& opening = std::get<0>(GetParam());
  const int share = std::get<1>(GetParam());
  const fs::path built = glint_fuzz::BuiltAssets();
  ASSERT_FALSE(built.empty()) << "built without its asset root (GLINT_TEST_ASSET_ROOT)";
  std::ifstream file(built / (std::string(opening.path) + ".json"));
  // Parsing without exceptions turns a missing or broken file into a non-object, which the next
  // assertion reports with the template's path.
  const nlohmann::json shipped = nlohmann::json::parse(file, nullptr, false);
  ASSERT_TRUE(shipped.is_object()) << opening.path;
  glint_test::AssetOverlay overlay;
  // Holds the log of the altered runs; nothing is asserted about its lines, as the test is about
  // surviving. It is cleared after each pass so that it does not grow over a big template.
  engine::LogCapture quiet;
  // The loop needs no bound: indices are dense, so once one is past the last matching object,
  // every later one is too.
  for (int at = share;; at += kShares) {
    // Each pass starts again from the shipped template, so the objects altered earlier are whole
    // again.
    nlohmann::json changed = shipped;
    int index = at;
    if (!PlainAt(changed, index)) break;
    overlay.Put(opening.path, changed.dump());
    SCOPED_TRACE(opening.path + std::string(", object ") + std::to_string(at));
    Play(opening, overlay.root());
    quiet.Clear();
  }
}

// Guards the table against falling behind the assets. The opposite slip, a row whose template is
// gone, is caught in the parameterised test, where the file fails to parse.
TEST(PlainTransformTemplates, EveryTemplateOfTheAssetRootHasItsOpening) {
  const fs::path built = glint_fuzz::BuiltAssets();
  ASSERT_FALSE(built.empty()) << "built without its asset root (GLINT_TEST_ASSET_ROOT)";
  std::set<std::string> known;
  for (const Opening& opening : Openings()) known.insert(opening.path);
  for (const auto& entry : fs::recursive_directory_iterator(built / "module")) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".json" || name.ends_with(".sprite.json")) continue;
    // Brought to the form the rows use: module/fight/FightView.json becomes
    // module/fight/FightView, with forward slashes on every platform.
    std::string path = fs::relative(entry.path(), built).replace_extension().generic_string();
    EXPECT_TRUE(known.contains(path)) << path << " has no opening in this test";
  }
}

INSTANTIATE_TEST_SUITE_P(Templates, PlainTransform,
                         ::testing::Combine(::testing::ValuesIn(Openings()), ::testing::Range(0, kShares)),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter name, so module/common/Alert with share 2 becomes
                           // module_common_Alert_2. The share number keeps the four tests of one
                           // template apart.
                           std::string name = std::get<0>(info.param).path;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name + "_" + std::to_string(std::get<1>(info.param));
                         });

}  // namespace
