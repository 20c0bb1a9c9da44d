// Every label of every screen and window, in both editions, at the screen sizes the game is
// looked at: the text has to fit its box at a readable size. Text is measured with the real
// fonts (the faces of each edition), as a window draws it. One runtime per size serves both
// languages and every window.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "compui/qo_list.h"
#include "compui/qo_notice.h"
#include "compui/qo_wind.h"
#include "config/lang/qo_lang.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/rect_transform.h"
#include "engine/platform/font_text_measurer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "gamedata/db.h"
#include "modules/common/alert_data.h"
#include "modules/common/award_window.h"
#include "modules/common/get_tool_window.h"
#include "modules/common/open_window.h"
#include "modules/common/shop_window.h"
#include "modules/fight/fight_windows.h"
#include "modules/fight/main/aid_window.h"
#include "modules/fight/main/overflow_window.h"
#include "modules/fight/main/pause_window.h"
#include "modules/fight/main/peddle_window.h"
#include "modules/fight/main/restult_window.h"
#include "modules/fight/main/time_over_window.h"
#include "modules/fight/main/unlock_window.h"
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
#include "support/temp_folder.h"

namespace {

using qoro::lang::QoLang;

// Rounding room, in design units.
constexpr float kSlack = 1.0f;
// The smallest text a player reads without strain: 20 design units are 12 pixels on the
// 450-wide screen, the smallest size any template asks for.
constexpr float kReadable = 20.0f;

// Walks from the label up and puts each parent's name in front. The topmost object is left out,
// since the loop stops at the one without a parent: a label txt under Root/a/b gives "a/b/txt".
std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::GameObject* up = object.parent(); up != nullptr && up->parent() != nullptr;
       up = up->parent()) {
    path = up->name() + "/" + path;
  }
  return path;
}

// The search begins at the object itself and runs to the root, so a list at any height above the
// label counts.
bool InScrollView(const engine::GameObject& object) {
  for (const engine::GameObject* up = &object; up != nullptr; up = up->parent()) {
    if (up->GetComponent<qoro::compui::QoList>() != nullptr) return true;
  }
  return false;
}

// An upright rectangle in world space with y growing upwards, so bottom is the smaller value.
struct Box {
  float left, bottom, right, top;
};

// Two opposite corners are enough as long as the rectangle is not rotated.
Box WorldBox(const engine::RectTransform& rect) {
  const auto corners = rect.GetWorldCorners();
  return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

// The laid-out text in world space.
Box TextBox(const engine::Text& text, const engine::TextLayout& layout) {
  // Starts inside out, so the first line replaces all four sides. A layout without lines keeps
  // these values, and they pass every edge comparison in Misfit.
  Box box{1e9f, 1e9f, -1e9f, -1e9f};
  for (const engine::TextLine& line : layout.lines) {
    // Line rectangles are local to the label; transforming both corners brings in its position and
    // scale, so the result can be compared with WorldBox.
    const glm::vec3 a = text.transform().TransformPoint({line.rect.x, line.rect.y, 0});
    const glm::vec3 b =
        text.transform().TransformPoint({line.rect.x + line.rect.width, line.rect.y + line.rect.height, 0});
    box = {std::min(box.left, a.x), std::min(box.bottom, a.y), std::max(box.right, b.x),
           std::max(box.top, b.y)};
  }
  return box;
}

// What is wrong with how one label shows its text, or nothing.
std::string Misfit(const engine::Text& text) {
  // The checks run in order and the first one that fails gives the reason, so a label is reported
  // once even when several things are wrong with it. An empty string means it fits.
  const engine::RectTransform* rt = text.rectTransform();
  if (rt == nullptr) return {};
  const engine::Rect rect = rt->rect();
  const engine::TextStyle& style = text.style();
  const engine::TextLayout layout = text.Layout();
  // This is the size the layout settled on, which can be smaller than the style asks for. Exactly
  // 20 still passes.
  if (layout.font_size < kReadable)
    return fmt::format("shrunk to {} units, below the readable {}", layout.font_size, kReadable);
  const bool wrap = style.horizontal_overflow == engine::HorizontalOverflow::kWrap;
  const engine::TextMeasurer& measurer = text.runtime().Get<engine::UiSystem>().textMeasurer();
  // Breaks the whole text again at the size the layout chose, without regard to the height of the
  // box. If this gives three lines and the layout holds two, the third was dropped. The width has
  // to follow the wrap mode, or the two counts could not be compared.
  const std::vector<std::string> all = engine::BreakLines(
      text.text(), style.font, layout.font_size, wrap ? rect.width : engine::kUnlimitedWidth, measurer);
  if (layout.lines.size() < all.size())
    return fmt::format("cut: shows {} of its {} lines in a box {} tall", layout.lines.size(), all.size(),
                       rect.height);
  // The glyphs of the last line take about an em; the leading below them may run past the box.
  const float inked = layout.extent.y - layout.line_height + layout.font_size;
  // With an extent of 52, a line height of 26 and a font size of 20 the ink is 52 - 26 + 20 = 46
  // tall, which still passes in a box of 45 because of the slack.
  if (!layout.lines.empty() && inked > rect.height + kSlack)
    return fmt::format("overflows: {} lines {:.0f} tall in a box {:.0f} tall", layout.lines.size(), inked,
                       rect.height);
  // A label right inside a mask (a name on its plate) is clipped there on purpose.
  const engine::GameObject* parent = text.gameObject().parent();
  // Only the direct parent counts. A mask further up is treated as an edge that must not cut the
  // text, and is tested at the end.
  const bool plated = parent != nullptr && parent->GetComponent<engine::Mask>() != nullptr;
  if (!plated && layout.extent.x > rect.width + kSlack)
    return fmt::format("overflows: {:.0f} wide in a box {:.0f} wide", layout.extent.x, rect.width);
  // A word broken between two lines: letters on both sides of a break the text has no space at.
  std::size_t at = 0;
  // Follows the laid-out lines through the source text to see what stands at each break. "Play
  // again" split after "Play" has a space at index 4 and passes; "Playing" split into "Play" and
  // "ing" has a letter on both sides and is reported. The last line has no break after it, hence i
  // + 1.
  for (std::size_t i = 0; i + 1 < layout.lines.size(); ++i) {
    const std::string& line = layout.lines[i].text;
    // Searching from the end of the previous line keeps a repeated word from matching its earlier
    // occurrence.
    at = text.text().find(line, at);
    // A line that is empty or not found word for word in the text gives no position to go on from,
    // so the check ends without a complaint.
    if (at == std::string::npos || line.empty()) break;
    at += line.size();
    const char before = line.back();
    const char after = at < text.text().size() ? text.text()[at] : ' ';
    // The casts are needed because isalnum is undefined for negative values, which the bytes of
    // UTF-8 text can be where char is signed. In the default C locale the bytes of Chinese
    // characters are not alphanumeric, so a break between two of them is allowed.
    if (std::isalnum(static_cast<unsigned char>(before)) && std::isalnum(static_cast<unsigned char>(after)))
      return fmt::format("breaks the word at \"{}|{}\"", line, layout.lines[i + 1].text);
  }
  // Cut by a mask or the screen's edge (lists scroll their rows out of view on purpose).
  if (!InScrollView(text.gameObject()) && !plated) {
    const Box drawn = TextBox(text, layout);
    // Goes all the way to the root, because a label can lie inside its nearest mask and still be
    // cut by one further out or by the canvas.
    for (const engine::GameObject* up = text.gameObject().parent(); up != nullptr; up = up->parent()) {
      const bool clips =
          up->GetComponent<engine::Mask>() != nullptr || up->GetComponent<engine::Canvas>() != nullptr;
      if (!clips || up->rectTransform() == nullptr) continue;
      const Box clip = WorldBox(*up->rectTransform());
      // The slack is given in design units but the boxes are in world space, so it is scaled by
      // the ratio of the two widths. A mask 750 units wide that covers 375 in the world allows
      // 0.5. The lower bound of 1 prevents a division by zero.
      const float slack =
          kSlack * (clip.right - clip.left) / std::max(1.0f, up->rectTransform()->rect().width);
      if (drawn.left < clip.left - slack || drawn.right > clip.right + slack ||
          drawn.bottom < clip.bottom - slack || drawn.top > clip.top + slack)
        return fmt::format("cut by the edge of '{}'", up->name());
    }
  }
  return {};
}

// One screen to test: width, height and notch as they go into the runtime options, with 0 for no
// notch.
struct ScreenSize {
  int width;
  int height;
  int notch;
};

// Gives "450x800" or "1080x2340 notch 80" for the report.
std::string SizeName(const ScreenSize& size) {
  return std::to_string(size.width) + "x" + std::to_string(size.height) +
         (size.notch > 0 ? " notch " + std::to_string(size.notch) : "");
}

// Runs the whole game at one screen size and walks through its screens. The Check methods gather
// what they find in misfits_ and the test asserts once at the end, so a single run lists all the
// labels that need work.
class LabelFit : public ::testing::TestWithParam<ScreenSize> {
 protected:
  LabelFit() : driver_(Options(GetParam(), data_)) {
    // The measurer is set before the game starts, so that the first screens are already laid out
    // with the real fonts.
    engine::UseFontMetrics(driver_.runtime());
    modules::StartGame(driver_.runtime());
    driver_.AdvanceSeconds(1.0f);
  }

  // Static because it runs in the constructor's initializer list, before driver_ exists. The fixed
  // seed makes each run play out the same way.
  static engine::RuntimeOptions Options(const ScreenSize& size, const glint_test::TempFolder& data) {
    engine::RuntimeOptions options;
    options.width = size.width;
    options.height = size.height;
    options.notch = size.notch;
    options.data_dir = data.path().string();
    options.host = "silent";
    options.seed = 1;
    return options;
  }

  // Notes every label under `root` that does not fit, naming the label and where it is.
  // A layer that may show nothing (the guide's, the loading screen's) passes `labelled` false.
  void Check(const engine::GameObject* root, const std::string& where, bool labelled = true) {
    // A missing root counts as a misfit; otherwise a window that fails to open would pass
    // unnoticed.
    if (root == nullptr) {
      misfits_.push_back(QoLang::Lang() + " " + SizeName(GetParam()) + " " + where + ": did not open");
      return;
    }
    // labels_ runs on over all checks, so the number seen under this root is the difference from
    // here.
    const int before = labels_;
    std::vector<const engine::GameObject*> walk{root};
    while (!walk.empty()) {
      const engine::GameObject* object = walk.back();
      walk.pop_back();
      // Skipping before the children are pushed drops the whole branch below a hidden object.
      if (!object->activeInHierarchy()) continue;
      for (int i = 0; i < object->childCount(); ++i) walk.push_back(object->GetChild(i));
      const engine::Text* text = object->GetComponent<engine::Text>();
      if (text == nullptr || !text->enabled() || text->text().empty()) continue;
      ++labels_;
      if (std::string why = Misfit(*text); !why.empty())
        misfits_.push_back(fmt::format("{} {} {}: {} \"{}\": {}", QoLang::Lang(), SizeName(GetParam()), where,
                                       PathOf(*object), text->text(), why));
    }
    // Guards against a check that passes only because it found nothing to measure.
    if (labelled && labels_ == before)
      misfits_.push_back(QoLang::Lang() + " " + SizeName(GetParam()) + " " + where + ": shows no label");
  }

  // Opens a window, checks it once its fade has run, closes it again.
  void CheckWindow(const std::string& where,
                   const std::function<qoro::compui::QoWind*(engine::Runtime&)>& open) {
    // An open that fails gives null, which Check turns into a "did not open" entry; the close is
    // then skipped.
    qoro::compui::QoWind* window = open(driver_.runtime());
    driver_.AdvanceSeconds(0.5f);
    Check(window != nullptr ? &window->gameObject() : nullptr, where);
    if (window != nullptr) window->HideType(0);
    // Lets the closing fade run out, so this window is gone before the next one opens.
    driver_.AdvanceSeconds(0.6f);
  }

  // Builds a function that opens window T and shows it with the given arguments. They are captured
  // by value, so the tables in CheckHome and CheckPlay can be filled first and each window made
  // only when its turn comes. The path is kept as a bare pointer and must outlive the function, as
  // the static PATH members do.
  template <class T, class... Args>
  static std::function<qoro::compui::QoWind*(engine::Runtime&)> Opens(const char* path, Args... args) {
    return [path, args...](engine::Runtime& runtime) -> qoro::compui::QoWind* {
      T* window = modules::common::OpenWind<T>(runtime, path);
      if (window != nullptr) window->Show(args...);
      return window;
    };
  }

  // Expects home to be on screen, which holds after start-up and again after CheckPlay.
  void CheckHome() {
    using namespace modules::mainui;
    using namespace modules::common;
    engine::GameObject* home = driver_.runtime().scene().Find("RootUI/mains");
    Check(home, "home");
    Check(driver_.runtime().scene().Find("RootUI/loads"), "loading", false);
    const std::vector<std::pair<std::string, std::function<qoro::compui::QoWind*(engine::Runtime&)>>>
        windows = {
            {"settings", Opens<SetWindow>(SetWindow::PATH)},
            {"sign-in", Opens<SignWindow>(SignWindow::PATH)},
            {"ranks", Opens<RankWindow>(RankWindow::PATH)},
            {"power", Opens<PowerWindow>(PowerWindow::PATH)},
            {"skins", Opens<SkinWindow>(SkinWindow::PATH)},
            {"profile", Opens<InfoWindow>(InfoWindow::PATH)},
            {"skin offer", Opens<GetSkinWindow>(GetSkinWindow::PATH, 2)},
            {"name", Opens<SetNameWindow>(SetNameWindow::PATH, std::shared_ptr<qoro::util::QoHand>())},
            {"shop", Opens<modules::common::ShopWindow>(modules::common::ShopWindow::PATH)},
        };
    for (const auto& [where, open] : windows) CheckWindow(where, open);
    // The alerts the game raises, each with its longest text.
    for (const char* key : {"TextNoPower", "TextSignedToday"}) {
      // An alert is raised by a notification and returns no window, so it is looked up under its
      // layer here and closed below through the children of that layer.
      Game::Ins()->Send(mvc::Notf::ALERT, std::make_shared<AlertData>(QoLang::Get(key)));
      driver_.AdvanceSeconds(0.5f);
      Check(driver_.runtime().scene().Find("RootUI/alert"), std::string("alert ") + key);
      engine::GameObject* alerts = driver_.runtime().scene().Find("RootUI/alert");
      for (int i = 0; alerts != nullptr && i < alerts->childCount(); ++i) {
        // Children that are no windows are passed over.
        if (auto* window = alerts->GetChild(i)->GetComponent<qoro::compui::QoWind>()) window->HideType(0);
      }
      driver_.AdvanceSeconds(0.6f);
    }
  }

  // The short notices the screens give, each with long figures.
  void CheckNotices() {
    const std::vector<std::string> notices = {QoLang::Get("NoticeStarBox", 999),
                                              QoLang::Get("NoticeToolLocked", 15, QoLang::Get("Tool4")),
                                              QoLang::Get("NoticeChest", 99),
                                              QoLang::Get("NoticeBarWarn"),
                                              QoLang::Get("NoticePowerCost"),
                                              QoLang::Get("NoticePowerLow"),
                                              QoLang::Get("NoticeStarsMultiplied", 5, 180)};
    for (const std::string& text : notices) {
      qoro::compui::QoNotice* notice = qoro::compui::QoNotice::Show(driver_.runtime(), text);
      driver_.AdvanceSeconds(0.3f);
      Check(notice != nullptr ? &notice->gameObject() : nullptr, "notice");
    }
    // One wait after the loop is enough: it outlasts the last notice, so none lies over the play
    // screen.
    driver_.AdvanceSeconds(qoro::compui::QoNotice::kSeconds + 0.5f);
  }

  // Leaves home for the fight module, checks the screen and its windows, then goes back. The
  // windows are opened directly, so no level has to be won or lost to reach them.
  void CheckPlay() {
    using namespace modules::fight::main;
    using namespace modules::common;
    Game::Ins()->Send(mvc::Notf::SHOW_MODULE, std::string(modules::ModuleCfgs::FIGHT), true);
    driver_.AdvanceSeconds(2.0f);
    // The same layer that CheckHome looked at; it now holds the fight.
    Check(driver_.runtime().scene().Find("RootUI/mains"), "play");
    Check(driver_.runtime().scene().Find("RootUI/guide"), "guide", false);
    const std::vector<std::pair<std::string, std::function<qoro::compui::QoWind*(engine::Runtime&)>>>
        windows = {
            {"pause", Opens<PauseWindow>(PauseWindow::PATH)},
            {"magnet offer", Opens<PeddleWindow>(PeddleWindow::PATH)},
            {"time over", Opens<TimeOverWindow>(TimeOverWindow::PATH)},
            {"tray full", Opens<OverflowWindow>(OverflowWindow::PATH)},
            {"result", Opens<RestultWindow>(RestultWindow::PATH, 3)},
            {"booster offer", Opens<AidWindow>(AidWindow::PATH, 1, qoro::Delegate<void()>())},
            {"level chest", Opens<AwardWindow>(AwardWindow::PATH, 1, qoro::Delegate<void()>())},
            {"star chest", Opens<AwardWindow>(AwardWindow::PATH, 2, qoro::Delegate<void()>())},
            {"rewards",
             Opens<GetToolWindow>(GetToolWindow::PATH, std::vector<glm::vec2>{{1, 1}, {2, 1}, {5, 2}}, true)},
            {"unlock", Opens<UnlockWindow>(UnlockWindow::PATH, qoro::Delegate<void()>())},
        };
    for (const auto& [where, open] : windows) CheckWindow(where, open);
    // Home has to be up again because the next language begins with CheckHome.
    Game::Ins()->Send(mvc::Notf::SHOW_MODULE, std::string(modules::ModuleCfgs::MAINS), true);
    driver_.AdvanceSeconds(1.0f);
  }

  // Must stay above driver_: members are built in this order and the driver's options take the
  // folder's path. In reverse order, the folder also outlives the driver that writes to it.
  glint_test::TempFolder data_;
  engine::HeadlessDriver driver_;
  std::vector<std::string> misfits_;
  int labels_ = 0;
};

TEST_P(LabelFit, EveryLabelOfEveryScreenAndWindowFitsInBothLanguages) {
  for (const char* lang : {QoLang::CN, QoLang::EN}) {
    // The language changes while the game runs, so the second round also tests that screens
    // already built take on the new texts.
    gamedata::DB::sets->SetLang(lang);
    // Gives the open screen two frames to follow the change before it is measured.
    driver_.Advance(2);
    CheckHome();
    CheckNotices();
    CheckPlay();
  }
  std::string report;
  for (const std::string& misfit : misfits_) report += "\n  " + misfit;
  EXPECT_TRUE(misfits_.empty()) << misfits_.size() << " labels do not fit:" << report;
}

INSTANTIATE_TEST_SUITE_P(Screens, LabelFit,
                         ::testing::Values(ScreenSize{450, 800, 0}, ScreenSize{1080, 1920, 0},
                                           ScreenSize{1080, 2340, 80}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                           // Test names may not contain spaces, so this differs from SizeName: the
                           // notched screen becomes "1080x2340Notch80".
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                  (info.param.notch > 0 ? "Notch" + std::to_string(info.param.notch) : "");
                         });

}  // namespace
