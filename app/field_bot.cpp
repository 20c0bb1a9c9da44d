/*
 * Plays one level by tapping: it picks an element that a press would really reach, presses it,
 * releases it a frame later and rests before the next. Frame() is one step of this, a small state
 * machine (settle, choose, press, rest) that moves the driver on; Play() loops it, and a caller
 * such as Autoplay can call it directly instead. The level's end arrives through game
 * notifications that set result_ and stars_, which Over() and report() then read.
 */
#include "app/field_bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <map>
#include <nlohmann/json.hpp>

#include "app/bot_driver.h"
#include "compui/managers/qo_wind_ctrl.h"
#include "compui/qo_wind.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/events/event_system.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "gamedata/db.h"
#include "modules/fight/core/collect.h"
#include "modules/fight/core/element.h"
#include "modules/fight/core/factory.h"
#include "modules/fight/core/fight_field.h"
#include "modules/fight/fight.h"
#include "modules/fight/fight_ui_view.h"
#include "modules/fight/main/tool_item.h"
#include "modules/fight/tool_table.h"

namespace app {

using modules::fight::FightField;

namespace {

// The bot waits this long at most for the fallen pile to come to rest.
constexpr double kSettleSeconds = 6.0;
// Frames between a release and the next press, about a quick player's pace.
constexpr int kRestFrames = 6;
// With nothing changing in the field or the bar for this long, the bot gives up.
constexpr double kStuckSeconds = 60.0;
// After a win, the HUD's tally of the clock takes a few seconds at most.
constexpr int kResultFrames = 600;

// The play module's HUD, when there is one.
const modules::fight::FightUIView* Hud() {
  // Null without a game or without the play module, and dynamic_cast passes a null main() through
  // as null, so callers test just the final pointer.
  auto* fight =
      Game::Ins() != nullptr
          ? dynamic_cast<modules::fight::Fight*>(Game::Ins()->GetModule(modules::fight::Fight::NAME).Get())
          : nullptr;
  return fight != nullptr ? dynamic_cast<const modules::fight::FightUIView*>(fight->main()) : nullptr;
}

// Closes every window over the field, as a player declining them would.
void CloseWindows() {
  for (const char* layer : {"RootUI/popop", "RootUI/alert"}) {
    engine::GameObject* found = engine::Runtime::Current()->scene().Find(layer);
    auto* windows = found != nullptr ? found->GetComponent<qoro::compui::managers::QoWindCtrl>() : nullptr;
    if (windows == nullptr) continue;
    for (qoro::compui::QoWind* window : windows->windows()) window->HideType(0);
  }
}

bool WindowsOpen() {
  for (const char* layer : {"RootUI/popop", "RootUI/alert"}) {
    engine::GameObject* found = engine::Runtime::Current()->scene().Find(layer);
    auto* windows = found != nullptr ? found->GetComponent<qoro::compui::managers::QoWindCtrl>() : nullptr;
    if (windows != nullptr && !windows->windows().empty()) return true;
  }
  return false;
}

}  // namespace

// "pace" and "relaxed" are written only when they apply; a reader must take a missing key as the
// ordinary case. Seconds are rounded to the millisecond.
std::string FieldBot::Report::ToJson() const {
  nlohmann::ordered_json line;
  line["level"] = level;
  line["result"] = result;
  line["taps"] = taps;
  line["frames"] = frames;
  line["seconds"] = std::round(seconds * 1000.0) / 1000.0;
  line["stars"] = stars;
  line["time_left"] = time_left;
  line["tools"] = tools;
  if (human) line["pace"] = "human";
  if (relaxed) line["relaxed"] = true;
  return line.dump();
}

FieldBot::Style FieldBot::Style::Human(std::uint64_t seed) {
  Style style;
  // About how long a person takes to find, reach and tap one thing in a pile.
  style.min_gap = 0.8;
  style.max_gap = 1.5;
  // About one choice in five goes to the nearest element instead of the best one, once there is an
  // earlier tap to be near to.
  style.careless = 0.2;
  style.seed = seed;
  return style;
}

// driver_ refers to the wrapper that owned_ holds, so owned_ has to be declared ahead of driver_
// in the class: members are initialised in that order, not in the order written here.
FieldBot::FieldBot(engine::HeadlessDriver& driver, bool tools, bool close_windows)
    : owned_(std::make_unique<HeadlessBotDriver>(driver)),
      driver_(*owned_),
      tools_(tools),
      close_windows_(close_windows) {
  Listen();
}

FieldBot::FieldBot(BotDriver& driver, bool tools, bool close_windows)
    : driver_(driver), tools_(tools), close_windows_(close_windows) {
  Listen();
}

// The level number is read once here, so the report names the level the bot began with even if the
// saved one moves on. Each handler registered needs its match in the destructor, since it is bound
// to this object.
void FieldBot::Listen() {
  level_ = gamedata::DB::comm ? gamedata::DB::comm->Levs() : 0;
  if (Game* game = Game::Ins()) {
    game->RegNotf(mvc::Notf::FIGHT_COLLECT_ALL, qoro::Bind(this, &FieldBot::OnCollectAll));
    game->RegNotf(mvc::Notf::FIGHT_OVERFLOW, qoro::Bind(this, &FieldBot::OnOverflow));
    game->RegNotf(mvc::Notf::FIGHT_OVERFLOW_Y, qoro::Bind(this, &FieldBot::OnRelive));
    game->RegNotf(mvc::Notf::FIGHT_SHOW_RESULT, qoro::Bind(this, &FieldBot::OnShowResult));
    game->RegNotf(mvc::Notf::SHOW_TIME_OVER, qoro::Bind(this, &FieldBot::OnTimeOver));
  }
}

// Seeding restarts the draws, so the same seed and the same course of play give the same pauses
// and lapses. Call it before the first Frame().
void FieldBot::SetStyle(const Style& style) {
  style_ = style;
  draws_.seed(style.seed);
}

int FieldBot::RestFrames() {
  if (!style_.human()) return kRestFrames;
  std::uniform_real_distribution<double> gap(style_.min_gap, style_.max_gap);
  const double frame = engine::Time::deltaTime() > 0 ? engine::Time::deltaTime() : 1.0 / 60.0;
  // Seconds become frames: at 60 frames a second a gap of 0.8 to 1.5 s is 48 to 90 frames. The
  // floor of 1 covers frames longer than the gap.
  return std::max(1, static_cast<int>(std::lround(gap(draws_) / frame)));
}

FieldBot::~FieldBot() {
  if (Game* game = Game::Ins()) {
    game->DegNotf(mvc::Notf::FIGHT_COLLECT_ALL, qoro::Bind(this, &FieldBot::OnCollectAll), true);
    game->DegNotf(mvc::Notf::FIGHT_OVERFLOW, qoro::Bind(this, &FieldBot::OnOverflow), true);
    game->DegNotf(mvc::Notf::FIGHT_OVERFLOW_Y, qoro::Bind(this, &FieldBot::OnRelive), true);
    game->DegNotf(mvc::Notf::FIGHT_SHOW_RESULT, qoro::Bind(this, &FieldBot::OnShowResult), true);
    game->DegNotf(mvc::Notf::SHOW_TIME_OVER, qoro::Bind(this, &FieldBot::OnTimeOver), true);
  }
}

// Unlike the two losses below, a win is taken whatever result_ held before.
void FieldBot::OnCollectAll() {
  result_ = Result::kCleared;
  // The HUD heard the win first (the play module registered it before the bot).
  if (const auto* hud = Hud()) time_left_ = hud->timeWins();
}
// The first ending stands: an overflow heard after a win or a time-over changes nothing.
void FieldBot::OnOverflow() {
  if (result_ == Result::kPlaying) result_ = Result::kOverflow;
}
// Makes Over() false again, so a caller that keeps calling Frame() carries on in the phase the bot
// was in.
void FieldBot::OnRelive() { result_ = Result::kPlaying; }
void FieldBot::OnTimeOver() {
  if (result_ == Result::kPlaying) result_ = Result::kTimeOver;
}
void FieldBot::OnShowResult(int star) { stars_ = star; }

// stars_ is an optional, so a result of 0 stars ends the wait too. The limit keeps a result that
// never comes from holding the run for ever.
void FieldBot::AwaitResult() {
  for (int frame = 0; frame < kResultFrames && !stars_; ++frame) driver_.Advance(1);
}

// The null tests come first because Frame() uses factory() and collect() unchecked once this has
// returned false.
bool FieldBot::Over() const {
  FightField* field = FightField::Find();
  return field == nullptr || field->factory() == nullptr || field->collect() == nullptr || stuck_ ||
         result_ != Result::kPlaying;
}

// Returns true while there is more to play. When the level is already over, or the bot gives up,
// it returns false without advancing the driver, so a caller that goes on must advance it itself,
// as Autoplay::PlayField does.
bool FieldBot::Frame() {
  if (Over()) return false;
  FightField* field = FightField::Find();
  // A window over the field (the peddle offer on a retry, say) is declined first.
  if (WindowsOpen()) {
    // Here the windows are the caller's to answer: a frame goes by, but no phase moves on and no
    // press starts.
    if (!close_windows_) {
      driver_.Advance(1);
      return true;
    }
    CloseWindows();
  }
  const double now = engine::Time::time();
  // Packs two counts into one number to compare: 57 live elements and a bar list of 3 give 5703.
  // The counts stay apart while the bar list is shorter than 100.
  const int progress =
      field->factory()->GetLiveElementNums() * 100 + static_cast<int>(field->collect()->elements().size());
  if (progress != last_progress_) {
    last_progress_ = progress;
    last_change_ = now;
  }
  switch (phase_) {
    case Phase::kSettling:
      if (engine::Physics::Current().awakeBodyCount() == 0 || now >= kSettleSeconds) {
        phase_ = Phase::kChoosing;
        // The stuck clock starts afresh, so time spent settling is not held against the bot.
        last_change_ = now;
      }
      break;
    case Phase::kChoosing: {
      // ChooseTarget() also sets no_triple_, so it has to run before the test for the hint below,
      // even when its point is then replaced.
      std::optional<glm::vec2> point = ChooseTarget();
      on_tool_ = false;
      if (tools_ && no_triple_) {
        if (std::optional<glm::vec2> hint = HintPoint()) {
          point = hint;
          on_tool_ = true;
          stock_before_ = gamedata::DB::tool->Get(modules::fight::ToolTable::TIPS);
        }
      }
      if (point) {
        press_ = *point;
        // A press on the hint is left out, or the next careless choice would look for elements
        // near the hint button.
        if (!on_tool_) last_press_ = press_;
        driver_.PointerDown(press_);
        phase_ = Phase::kPressed;
      } else if (now - last_change_ > kStuckSeconds) {
        stuck_ = true;
        return false;
      }
      break;
    }
    case Phase::kPressed:
      // The press was sent in the frame before, so press and release fall in separate frames.
      driver_.PointerUp(press_);
      ++taps_;
      rest_frames_ = RestFrames();
      phase_ = Phase::kResting;
      break;
    case Phase::kResting:
      // Runs in the first resting frame only, as on_tool_ is cleared here. A tool counts as used
      // when its stock has dropped, so a press that did nothing is not counted.
      if (on_tool_) {
        // The press is heard on release, in the frame after it.
        if (gamedata::DB::tool && gamedata::DB::tool->Get(modules::fight::ToolTable::TIPS) < stock_before_)
          ++tools_used_;
        on_tool_ = false;
      }
      // With rest_frames_ at 6, six frames rest and the seventh after the release chooses again.
      if (--rest_frames_ <= 0) phase_ = Phase::kChoosing;
      break;
  }
  // Catches taps that land but change nothing, where the check under kChoosing is for having no
  // target. kPressed is left out because the pointer is down then, and giving up would leave it
  // unreleased.
  if (phase_ != Phase::kSettling && phase_ != Phase::kPressed && now - last_change_ > kStuckSeconds) {
    stuck_ = true;
    return false;
  }
  driver_.Advance(1);
  // Asked again because a notification during the advance may have ended the level.
  return !Over();
}

FieldBot::Report FieldBot::Play() {
  while (Frame()) {
  }
  // Only a win is followed by a star result worth waiting for; a loss is reported at once.
  if (result_ == Result::kCleared && !stuck_) AwaitResult();
  return report();
}

// Can be called at any time, "playing" being the answer mid-level. Being stuck outranks the other
// results. Until the star result is heard, the stars come from the HUD's own counts.
FieldBot::Report FieldBot::report() const {
  Report out;
  out.level = level_;
  if (stuck_) {
    out.result = "stuck";
  } else if (result_ == Result::kCleared) {
    out.result = "cleared";
  } else if (result_ == Result::kOverflow) {
    out.result = "overflow";
  } else if (result_ == Result::kTimeOver) {
    out.result = "time_over";
  } else {
    out.result = "playing";
  }
  out.taps = taps_;
  if (stars_) {
    out.stars = *stars_;
  } else if (const auto* hud = Hud()) {
    out.stars = hud->numsStar() + hud->numsFlys();
  }
  out.time_left = result_ == Result::kCleared ? time_left_ : 0;
  out.tools = tools_used_;
  out.human = style_.human();
  if (const auto* hud = Hud()) out.relaxed = hud->relaxed();
  // These are the engine's running totals, not counted from this bot's start; Autoplay takes its
  // own differences for each level.
  out.frames = engine::Time::frameCount();
  out.seconds = engine::Time::time();
  return out;
}

// Gives a screen point where a press would hit this element before anything else, or nothing if it
// is covered at all five points tried, off screen, or there is no camera.
std::optional<glm::vec2> FieldBot::ReachPoint(Element& element) {
  FightField* field = FightField::Find();
  const engine::Camera* camera = field != nullptr ? field->camera() : nullptr;
  if (camera == nullptr) return std::nullopt;
  // The centre first, then a little around it for an element partly under others.
  static constexpr glm::vec3 kAround[] = {
      {0, 0, 0}, {0.25f, 0, 0}, {-0.25f, 0, 0}, {0, 0, 0.25f}, {0, 0, -0.25f}};
  for (const glm::vec3& offset : kAround) {
    // The offset is added in world units before projecting, so how far the point shifts on screen
    // depends on the camera.
    const glm::vec3 screen = camera->WorldToScreenPoint(element.transform().position() + offset);
    const glm::vec2 point(screen.x, screen.y);
    if (point.x < 0 || point.y < 0 || point.x >= engine::Screen::width() ||
        point.y >= engine::Screen::height()) {
      continue;
    }
    // Through every raycaster, as a press goes: a UI mask over the field (the first level's
    // guide) takes the tap before the physics sees it.
    engine::Runtime* runtime = engine::Runtime::Current();
    if (runtime == nullptr) return std::nullopt;
    std::optional<engine::RaycastHit> hit = runtime->Get<engine::EventSystem>().Raycast(point);
    if (!hit || !hit->target) continue;
    engine::GameObject* object = hit->target.Get();
    // The hit may be on a child of the element, which counts as the element. Anything else is in
    // the way, and the next offset is tried.
    if (object == &element.gameObject() || object->IsChildOf(&element.gameObject())) return point;
  }
  return std::nullopt;
}

std::optional<glm::vec2> FieldBot::ChooseTarget() {
  FightField* field = FightField::Find();
  Collect* bar = field != nullptr ? field->collect() : nullptr;
  Factory* factory = field != nullptr ? field->factory() : nullptr;
  if (bar == nullptr || factory == nullptr) return std::nullopt;

  std::map<int, int> in_bar;
  for (const auto& element : bar->elements()) {
    if (element) ++in_bar[element->UUID()];
  }
  struct Candidate {
    int kind;
    glm::vec2 point;
  };
  std::vector<Candidate> reachable;
  std::map<int, int> reach_count;
  for (const auto& element : factory->elements()) {
    // Leaves out elements that are not live and kinds for which the bar's GetEmpty() is negative.
    // This comes before ReachPoint(), which costs up to five raycasts an element.
    if (!element || element->stat() != Element::Stat::LIVE || bar->GetEmpty(element->UUID()) < 0) continue;
    if (std::optional<glm::vec2> point = ReachPoint(*element)) {
      reachable.push_back({element->UUID(), *point});
      ++reach_count[element->UUID()];
    }
  }
  // Kinds in the bar first (a pair before a single), then the kind with most copies in reach;
  // but a kind that three taps in reach complete goes before one that cannot be completed.
  const Candidate* best = nullptr;
  int best_score = -1;
  for (const Candidate& candidate : reachable) {
    const int held = in_bar[candidate.kind];
    const int reach = reach_count[candidate.kind];
    // Two held and one in reach score 102001, none held and five in reach 100005, one held and one
    // in reach 1001. So any kind that can be completed beats any that cannot, as long as held *
    // 1000 + reach stays under 100000.
    const int score = (held + reach >= 3 ? 100000 : 0) + held * 1000 + reach;
    // Strictly greater, so on a tie the element the factory lists first is kept and the choice is
    // repeatable.
    if (score > best_score) {
      best_score = score;
      best = &candidate;
    }
  }
  // Also true when nothing is in reach, as best_score is still -1; the hint can then be tried.
  no_triple_ = best_score < 100000;
  if (best == nullptr) return std::nullopt;
  // With careless at 0 the test stops before drawing, so no random number is used up. reachable
  // has at least one entry here, since best was found in it.
  if (style_.careless > 0 && last_press_ &&
      std::uniform_real_distribution<double>(0.0, 1.0)(draws_) < style_.careless) {
    // A person's eye stays near the last tap: the closest thing in reach, whatever it is.
    const Candidate* nearest = &reachable.front();
    for (const Candidate& candidate : reachable) {
      if (glm::distance(candidate.point, *last_press_) < glm::distance(nearest->point, *last_press_))
        nearest = &candidate;
    }
    return nearest->point;
  }
  return best->point;
}

// Where to press the hint, or nothing unless the HUD has its slot, the tool says it can be used
// and the bar can collect.
std::optional<glm::vec2> FieldBot::HintPoint() const {
  const modules::fight::FightUIView* hud = Hud();
  engine::GameObject* slot =
      hud != nullptr
          ? hud->gameObject().Find(modules::fight::ToolTable::Get(modules::fight::ToolTable::TIPS).slot)
          : nullptr;
  const auto* hint = slot != nullptr ? slot->GetComponent<modules::fight::main::ToolItem>() : nullptr;
  FightField* field = FightField::Find();
  if (hint == nullptr || !hint->CheckCanUse() || field == nullptr || field->collect() == nullptr ||
      !field->collect()->CanCollect() || slot->rectTransform() == nullptr) {
    return std::nullopt;
  }
  const auto corners = slot->rectTransform()->GetWorldCorners();
  // Corners 0 and 2 are diagonally opposite, so their mean is the centre: (100, 40) and (180, 120)
  // give (140, 80). The result is used as a screen point without going through a camera.
  return glm::vec2((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
}

// The return value tells only whether there was a field to play: a lost or stuck level still
// returns 0, and its outcome is in the printed line.
int FieldBot::Run(engine::HeadlessDriver& driver, bool tools, const Style& style) {
  if (FightField::Find() == nullptr) {
    engine::Log::Error("bot: no play field on show");
    return 1;
  }
  FieldBot bot(driver, tools);
  bot.SetStyle(style);
  const Report report = bot.Play();
  std::printf("%s\n", report.ToJson().c_str());
  std::fflush(stdout);
  return 0;
}

}  // namespace app
