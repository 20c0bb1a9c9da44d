/*
 * Plays levels without a player by pressing and releasing screen points through the driver. Each
 * call of Frame handles one phase, from settling through choosing, pressing and resting back to
 * choosing, and then advances the engine by one frame; Play repeats this until the trial has a
 * result or the bot is stuck. ChooseTarget scores the elements the bar would accept and ReachPoint
 * finds uncovered. Run plays one level and Autoplay a series, each printing one line of JSON per
 * play.
 */
#include "modules/fight/core/field_bot.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "modules/fight/core/collect.h"
#include "modules/fight/core/element.h"
#include "modules/fight/core/factory.h"
#include "modules/fight/core/field_trial.h"

namespace modules::fight {

namespace {

// The bot waits this long at most for the fallen pile to come to rest.
constexpr double kSettleSeconds = 6.0;
// Frames between a release and the next press, about a quick player's pace.
constexpr int kRestFrames = 6;
// With nothing changing in the field or the bar for this long, the bot gives up.
constexpr double kStuckSeconds = 60.0;

}  // namespace

std::string FieldBot::Report::ToJson() const {
  nlohmann::ordered_json line;
  line["level"] = level;
  line["result"] = result;
  line["taps"] = taps;
  line["frames"] = frames;
  // Rounds to milliseconds: 12.34567 becomes 12.346.
  line["seconds"] = std::round(seconds * 1000.0) / 1000.0;
  return line.dump();
}

FieldBot::FieldBot(engine::HeadlessDriver& driver, FieldTrial& trial) : driver_(driver), trial_(&trial) {}

// The trial is tested first because the last condition dereferences it.
bool FieldBot::Over() const { return !trial_ || stuck_ || trial_->result() != FieldTrial::Result::kPlaying; }

bool FieldBot::Frame() {
  if (Over()) return false;
  const double now = engine::Time::time();
  // Packs both counts into one number, so a change in either shows: 27 elements with 3 in the bar
  // give 2703, and sweeping those three away gives 2400. The bar's count must stay below 100 for
  // this to be unambiguous.
  const int progress =
      trial_->factory()->GetLiveElementNums() * 100 + static_cast<int>(trial_->collect()->elements().size());
  if (progress != last_progress_) {
    last_progress_ = progress;
    last_change_ = now;
  }
  switch (phase_) {
    case Phase::kSettling:
      if (engine::Physics::Current().awakeBodyCount() == 0 || now >= kSettleSeconds) {
        phase_ = Phase::kChoosing;
        // Restarts the stuck clock, so the time spent settling does not count against the bot.
        last_change_ = now;
      }
      break;
    case Phase::kChoosing:
      if (std::optional<glm::vec2> point = ChooseTarget()) {
        // The point is kept so that the release, one frame later, happens exactly where the press
        // did.
        press_ = *point;
        driver_.PointerDown(press_);
        phase_ = Phase::kPressed;
      } else if (now - last_change_ > kStuckSeconds) {
        // Finding no target is not a failure at once: the search is repeated every frame, since
        // moving elements may uncover one.
        stuck_ = true;
        return false;
      }
      break;
    case Phase::kPressed:
      driver_.PointerUp(press_);
      ++taps_;
      rest_frames_ = kRestFrames;
      phase_ = Phase::kResting;
      break;
    case Phase::kResting:
      if (--rest_frames_ <= 0) phase_ = Phase::kChoosing;
      break;
  }
  // Catches the case where targets are found but tapping them changes nothing. A pending press is
  // exempt, so the bot does not quit with the pointer still down.
  if (phase_ != Phase::kSettling && phase_ != Phase::kPressed && now - last_change_ > kStuckSeconds) {
    stuck_ = true;
    return false;
  }
  // The engine advances after the input is given, so this frame already processes it. The result
  // is then read again, because the frame may have ended the level.
  driver_.Advance(1);
  return !Over();
}

FieldBot::Report FieldBot::Play() {
  while (Frame()) {
  }
  return report();
}

FieldBot::Report FieldBot::report() const {
  Report out;
  out.level = trial_ ? trial_->level() : 0;
  if (stuck_) {
    out.result = "stuck";
  } else if (trial_ && trial_->result() == FieldTrial::Result::kCleared) {
    out.result = "cleared";
  } else if (trial_ && trial_->result() == FieldTrial::Result::kOverflow) {
    out.result = "overflow";
  } else {
    out.result = "playing";
  }
  out.taps = taps_;
  out.frames = engine::Time::frameCount();
  out.seconds = engine::Time::time();
  return out;
}

std::optional<glm::vec2> FieldBot::ReachPoint(Element& element) const {
  const engine::Camera* camera = trial_->camera();
  if (camera == nullptr) return std::nullopt;
  // The centre first, then a little around it for an element partly under others.
  static constexpr glm::vec3 kAround[] = {
      {0, 0, 0}, {0.25f, 0, 0}, {-0.25f, 0, 0}, {0, 0, 0.25f}, {0, 0, -0.25f}};
  for (const glm::vec3& offset : kAround) {
    const glm::vec3 screen = camera->WorldToScreenPoint(element.transform().position() + offset);
    const glm::vec2 point(screen.x, screen.y);
    // The upper bounds are exclusive: on a screen 1080 wide, x = 1080 is already outside.
    if (point.x < 0 || point.y < 0 || point.x >= engine::Screen::width() ||
        point.y >= engine::Screen::height()) {
      continue;
    }
    std::optional<engine::PhysicsHit> hit =
        engine::Physics::Current().Raycast(camera->ScreenPointToRay(point));
    if (!hit || hit->object == nullptr) continue;
    // The ray returns what lies under the pointer, so the point counts only if that is the element
    // or one of its child objects. An element covered there by another is tried at the next
    // offset.
    if (hit->object == &element.gameObject() || hit->object->IsChildOf(&element.gameObject())) return point;
  }
  return std::nullopt;
}

std::optional<glm::vec2> FieldBot::ChooseTarget() {
  Collect* bar = trial_->collect();
  Factory* factory = trial_->factory();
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
    // Skips kinds the bar has no slot for, as well as elements already on their way or at rest in
    // it.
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
    // The weights keep the three criteria apart. Two held and one in reach score 102001, none held
    // and three in reach 100003, one held and one in reach only 1001. This order holds while fewer
    // than 100 are held and fewer than 1000 are in reach.
    const int score = (held + reach >= 3 ? 100000 : 0) + held * 1000 + reach;
    // On equal scores the element created first wins, because only a higher score replaces it.
    if (score > best_score) {
      best_score = score;
      best = &candidate;
    }
  }
  if (best == nullptr) return std::nullopt;
  return best->point;
}

int FieldBot::Run(engine::HeadlessDriver& driver, int level) {
  FieldTrial* trial = FieldTrial::Open(level);
  if (trial == nullptr) return 1;
  FieldBot bot(driver, *trial);
  const Report report = bot.Play();
  std::printf("%s\n", report.ToJson().c_str());
  std::fflush(stdout);
  // The exit value only tells whether the level could be opened; an overflow or a stuck bot also
  // returns 0 and shows in the printed line.
  return 0;
}

int FieldBot::Autoplay(engine::HeadlessDriver& driver, int first_level, int levels) {
  int level = first_level;
  FieldTrial* trial = FieldTrial::Open(level);
  if (trial == nullptr) return 1;
  for (int played = 0; played < levels; ++played) {
    if (played > 0) trial->Play(level);
    // Each play gets a new bot, since tap count, phase and stuck flag belong to a single play,
    // while the trial is reused.
    FieldBot bot(driver, *trial);
    const Report report = bot.Play();
    std::printf("%s\n", report.ToJson().c_str());
    std::fflush(stdout);
    // Only a cleared level moves on; otherwise the same one is played again. Four plays from level
    // 3 that end cleared, overflow, cleared, cleared run levels 3, 4, 4 and 5.
    if (report.result == "cleared") ++level;
  }
  return 0;
}

}  // namespace modules::fight
