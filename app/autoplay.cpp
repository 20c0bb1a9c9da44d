#include "app/autoplay.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/bot_driver.h"
#include "app/bot_host.h"
#include "app/field_bot.h"
#include "app/game_state.h"
#include "compui/managers/qo_wind_ctrl.h"
#include "compui/qo_btns.h"
#include "compui/qo_wind.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "gamedata/db.h"
#include "modules/common/alert.h"
#include "modules/fight/core/fight_field.h"
#include "modules/fight/main/overflow_window.h"
#include "modules/fight/main/restult_window.h"
#include "modules/fight/main/time_over_window.h"
#include "modules/layer/layer.h"
#include "modules/layer/layer_ui_view.h"
#include "modules/mainui/main_view.h"
#include "modules/mainui/power_window.h"
#include "modules/module_cfgs.h"

namespace app {

namespace {

using qoro::compui::QoBtns;
using qoro::compui::QoWind;

// A window is answered once it has shown for this long (its opening effect is done).
constexpr int kWindowSettle = 45;
// After a tap with no effect, the next try comes this much later: long enough for a video's
// answer (BotHost::kAnswerFrames) to close the window.
constexpr int kRetryFrames = 240;
// Frames after a tap before the bot looks again.
constexpr int kAfterTap = 10;
// The run gives up when no level ends for this long (simulated): a window it cannot answer.
constexpr std::uint64_t kNoLineFrames = 60 * 60 * 20;
// After the last level's line, how long the bot waits for its window (the result window opens
// once the stars have flown) before it stops without one.
constexpr std::uint64_t kLastWindowFrames = 60 * 10;

double Rounded(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

}  // namespace

std::string Autoplay::Line::ToJson() const {
  nlohmann::ordered_json line;
  line["level"] = level;
  line["result"] = result;
  line["stars"] = stars;
  line["taps"] = taps;
  line["tools"] = tools;
  line["rescues"] = rescues;
  line["seconds"] = Rounded(seconds);
  line["frames"] = frames;
  if (relaxed) line["relaxed"] = true;
  return line.dump();
}

Autoplay::Autoplay(BotDriver& driver, std::shared_ptr<BotHost> host, bool tools)
    : driver_(driver), host_(std::move(host)), tools_(tools) {
  if (Game* game = Game::Ins()) {
    game->RegNotf(mvc::Notf::FIGHT_SHOW_RESULT, qoro::Bind(this, &Autoplay::OnShowResult));
    game->RegNotf(mvc::Notf::FIGHT_OVERFLOW_N, qoro::Bind(this, &Autoplay::OnOverflowN));
    game->RegNotf(mvc::Notf::TIME_OVER_N, qoro::Bind(this, &Autoplay::OnTimeOverN));
    game->RegNotf(mvc::Notf::FIGHT_OVERFLOW_Y, qoro::Bind(this, &Autoplay::OnRescued));
    game->RegNotf(mvc::Notf::TIME_OVER_Y, qoro::Bind(this, &Autoplay::OnRescued));
  }
}

Autoplay::~Autoplay() {
  bot_.reset();
  if (Game* game = Game::Ins()) {
    game->DegNotf(mvc::Notf::FIGHT_SHOW_RESULT, qoro::Bind(this, &Autoplay::OnShowResult), true);
    game->DegNotf(mvc::Notf::FIGHT_OVERFLOW_N, qoro::Bind(this, &Autoplay::OnOverflowN), true);
    game->DegNotf(mvc::Notf::TIME_OVER_N, qoro::Bind(this, &Autoplay::OnTimeOverN), true);
    game->DegNotf(mvc::Notf::FIGHT_OVERFLOW_Y, qoro::Bind(this, &Autoplay::OnRescued), true);
    game->DegNotf(mvc::Notf::TIME_OVER_Y, qoro::Bind(this, &Autoplay::OnRescued), true);
  }
}

void Autoplay::OnShowResult(int star) { ended_ = {"cleared", star}; }
void Autoplay::OnOverflowN() { ended_ = {"overflow", 0}; }
void Autoplay::OnTimeOverN() { ended_ = {"time_over", 0}; }
void Autoplay::OnRescued() { ++rescues_; }

void Autoplay::Wait(int frames) {
  for (int i = 0; i < frames; ++i) {
    if (host_) host_->Tick();
    driver_.Advance(1);
  }
}

void Autoplay::Tap(QoBtns* button) {
  const std::optional<glm::vec2> point =
      button != nullptr ? ScreenCentre(button->gameObject()) : std::nullopt;
  if (!point) {
    Wait(1);
    return;
  }
  driver_.PointerDown(*point);
  Wait(1);
  driver_.PointerUp(*point);
  Wait(kAfterTap);
}

void Autoplay::AnswerWindow(QoWind& window) {
  if (&window != window_) {
    window_ = &window;
    window_frames_ = 0;
    window_taps_ = 0;
  }
  ++window_frames_;
  if (window_frames_ < kWindowSettle + window_taps_ * kRetryFrames) {
    Wait(1);
    return;
  }
  const int tap = window_taps_++;
  using namespace modules;
  QoBtns* button = nullptr;
  if (dynamic_cast<fight::main::RestultWindow*>(&window) != nullptr) {
    // After the last level the player goes home, where the run ends.
    home_last_ = lines_ >= levels_;
    button = WindowButton(window, home_last_ ? "btnHome" : "btnNext");
  } else if (dynamic_cast<fight::main::OverflowWindow*>(&window) != nullptr) {
    // The rescue video once a level; after that (or when the video brought nothing) decline.
    if (!rescue_used_ && tap == 0) {
      rescue_used_ = true;
      button = WindowButton(window, "btnGoon");
    } else {
      button = WindowButton(window, "btnSure");
    }
  } else if (dynamic_cast<fight::main::TimeOverWindow*>(&window) != nullptr) {
    if (!rescue_used_ && tap == 0) {
      rescue_used_ = true;
      button = WindowButton(window, "btnADAD");
    } else {
      button = WindowButton(window, "btnHide");
    }
  } else if (dynamic_cast<mainui::PowerWindow*>(&window) != nullptr) {
    button = WindowButton(window, tap == 0 ? "btnSure" : "btnHide");
  } else if (dynamic_cast<common::Alert*>(&window) != nullptr) {
    // "体力不足" and the like: the one answer is to agree.
    button = WindowButton(window, "btnSure");
  } else {
    // Any other offer (the magnet before a retry, say) is declined; a notice (new objects,
    // a chest's award) is taken as it comes.
    button = WindowButton(window, "btnHide");
    if (button == nullptr) button = WindowButton(window, "btnSure");
  }
  if (button == nullptr || tap >= 3) {
    engine::Log::Warn("autoplay: closing window '{}' that its buttons did not close",
                      window.gameObject().name());
    window.HideType(0);
    Wait(1);
    return;
  }
  Tap(button);
}

void Autoplay::PlayField() {
  if (!bot_) {
    bot_ = std::make_unique<FieldBot>(driver_, tools_, false);
    const int level = gamedata::DB::comm ? gamedata::DB::comm->Levs() : 0;
    if (level != level_) {
      level_ = level;
      rescue_used_ = false;
    }
    rescues_ = 0;
    start_seconds_ = engine::Time::time();
    start_frame_ = engine::Time::frameCount();
  }
  if (host_) host_->Tick();
  if (bot_->Frame()) return;
  if (bot_->report().result == "stuck") {
    EndLevel("stuck", 0);
    failed_ = true;
    return;
  }
  // Over, for now: a window is on its way.
  driver_.Advance(1);
}

void Autoplay::EndLevel(const std::string& result, int stars) {
  Line line;
  line.level = level_;
  line.result = result;
  line.stars = stars;
  if (bot_) {
    const FieldBot::Report report = bot_->report();
    line.taps = report.taps;
    line.tools = report.tools;
  }
  line.rescues = rescues_;
  line.relaxed = gamedata::DB::sets && gamedata::DB::sets->relax();
  line.seconds = engine::Time::time() - start_seconds_;
  line.frames = engine::Time::frameCount() - start_frame_;
  std::printf("%s\n", line.ToJson().c_str());
  std::fflush(stdout);
  bot_.reset();
  last_line_frame_ = engine::Time::frameCount();
  ++lines_;
  cleared_ += result == "cleared";
  stars_ += stars;
  taps_ += line.taps;
  tools_used_ += line.tools;
  rescues_total_ += rescues_;
  rescues_ = 0;
}

void Autoplay::Step() {
  if (ended_) {
    const auto [result, stars] = *ended_;
    ended_.reset();
    EndLevel(result, stars);
    return;
  }
  if (QoWind* window = TopWindow()) {
    AnswerWindow(*window);
    return;
  }
  window_ = nullptr;
  if (modules::mainui::MainView* home = HomeOnShow()) {
    bot_.reset();
    if (home_last_) {
      // The run's last look: home settles, then Play stops.
      ++home_frames_;
      Wait(1);
      return;
    }
    // A short look at the home screen, as a player would, before start.
    if (++home_frames_ < kWindowSettle) {
      Wait(1);
      return;
    }
    home_frames_ = 0;
    Tap(home->_btnGoGo.Get());
    return;
  }
  if (modules::fight::FightField::Find() != nullptr) {
    PlayField();
    return;
  }
  Wait(1);
}

int Autoplay::Play(int levels) {
  levels_ = levels;
  last_line_frame_ = engine::Time::frameCount();
  const double start = engine::Time::time();
  const std::uint64_t start_frame = engine::Time::frameCount();
  while (!failed_ && !driver_.stopped()) {
    if (lines_ >= levels && TopWindow() != nullptr) last_window_answered_ = true;
    if (lines_ >= levels) {
      // The last level's window is answered too, so its stars and level are saved as a
      // player's would be; then the run ends on the next screen: home after a win (once it
      // has settled), the level again after a loss. The window opens a moment after the
      // level's line: wait for it.
      const bool settled = !home_last_ || (HomeOnShow() != nullptr && home_frames_ >= kWindowSettle);
      const bool waited = engine::Time::frameCount() - last_line_frame_ > kLastWindowFrames;
      if (TopWindow() == nullptr && !ended_ && settled && (last_window_answered_ || waited)) break;
    }
    if (engine::Time::frameCount() - last_line_frame_ > kNoLineFrames) {
      engine::Log::Error("autoplay: no level ended in {} frames; stopping", kNoLineFrames);
      failed_ = true;
      break;
    }
    Step();
  }
  nlohmann::ordered_json summary;
  summary["levels"] = lines_;
  summary["cleared"] = cleared_;
  summary["stars"] = stars_;
  summary["taps"] = taps_;
  summary["tools"] = tools_used_;
  summary["rescues"] = rescues_total_;
  summary["seconds"] = Rounded(engine::Time::time() - start);
  summary["frames"] = engine::Time::frameCount() - start_frame;
  summary["next"] = gamedata::DB::comm ? gamedata::DB::comm->Levs() : 0;
  std::printf("%s\n", summary.dump().c_str());
  std::fflush(stdout);
  return failed_ ? 1 : 0;
}

}  // namespace app
