#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <random>
#include <string>

namespace engine {
class HeadlessDriver;
}

class Element;

namespace app {

class BotDriver;

// A simple player for the level on show in the play module: once the pile has settled it
// taps, through real pointer presses at the screen points the field camera gives, an element
// it can reach (one the physics raycast from that point hits first), preferring kinds already
// in the bar, until the level is cleared ("FIGHT_COLLECT_ALL") or the bar overflows
// ("FIGHT_OVERFLOW"). Windows opened over the field are closed as a player declining them would.
class FieldBot {
 public:
  // How the bot paces and picks. The default is a quick, careful player (a few frames between
  // taps, always the best pick); `Human` taps at a person's rhythm, with jitter, and now and
  // then takes the reachable element nearest its last tap instead of the best one.
  struct Style {
    double min_gap = 0;   // seconds from a release to the next press, drawn in [min_gap, max_gap];
    double max_gap = 0;   // both 0: a fixed few frames
    double careless = 0;  // share of picks that take the nearest reachable element
    std::uint64_t seed = 1;

    bool human() const { return max_gap > 0; }
    static Style Human(std::uint64_t seed);
  };

  struct Report {
    int level = 0;
    // "cleared", "overflow", "time_over", or "stuck" when no tap could be placed
    std::string result;
    int taps = 0;
    std::uint64_t frames = 0;
    double seconds = 0;  // simulated
    // The level's stars: the result at a win (bonus included), else those earned so far.
    int stars = 0;
    int time_left = 0;     // seconds on the clock at the win, or 0
    int tools = 0;         // tools used (with --tools)
    bool human = false;    // played at a person's pace (the line says "pace":"human")
    bool relaxed = false;  // played without a clock (the line says "relaxed":true)

    // One JSON object on one line.
    std::string ToJson() const;
  };

  // With `tools`, the bot presses the hint whenever no three of a kind are in reach. With
  // `close_windows`, windows over the field are declined; without, the caller answers them
  // and the bot waits while one is open.
  explicit FieldBot(engine::HeadlessDriver& driver, bool tools = false, bool close_windows = true);
  explicit FieldBot(BotDriver& driver, bool tools = false, bool close_windows = true);
  ~FieldBot();
  FieldBot(const FieldBot&) = delete;
  FieldBot& operator=(const FieldBot&) = delete;

  void SetStyle(const Style& style);

  // Plays one frame (press, release or wait, then the frame itself); false once the level is over.
  bool Frame();
  // Frames until the level is over.
  Report Play();
  Report report() const;

  // `glintbox --headless --field LEVEL --bot`, with the level on show: plays it and prints the
  // report line on stdout. The exit code: 0, or 1 when there is no field to play.
  static int Run(engine::HeadlessDriver& driver, bool tools, const Style& style);
  static int Run(engine::HeadlessDriver& driver, bool tools = false) { return Run(driver, tools, Style{}); }

  // Where a tap reaches the element, if the raycast there hits it first.
  static std::optional<glm::vec2> ReachPoint(Element& element);

 private:
  enum class Phase { kSettling, kChoosing, kPressed, kResting };
  enum class Result { kPlaying, kCleared, kOverflow, kTimeOver };

  void Listen();
  bool Over() const;
  void OnCollectAll();
  void OnOverflow();
  void OnRelive();
  void OnTimeOver();
  // Frames from a release to the next press.
  int RestFrames();
  void OnShowResult(int star);
  // Plays on after a win until the HUD's tally announces the result.
  void AwaitResult();
  std::optional<glm::vec2> ChooseTarget();
  // Where to press the hint tool, when it can be used now.
  std::optional<glm::vec2> HintPoint() const;

  std::unique_ptr<BotDriver> owned_;  // made for a headless driver
  BotDriver& driver_;
  int level_ = 0;
  Result result_ = Result::kPlaying;
  Phase phase_ = Phase::kSettling;
  glm::vec2 press_{0.0f};
  int rest_frames_ = 0;
  int taps_ = 0;
  int last_progress_ = -1;
  double last_change_ = 0;
  bool stuck_ = false;
  bool tools_ = false;
  bool close_windows_ = true;
  int tools_used_ = 0;
  // No three of one kind in reach at the last choice.
  bool no_triple_ = false;
  // The press under way is on the hint; the stock before it.
  bool on_tool_ = false;
  int stock_before_ = 0;
  Style style_;
  std::mt19937_64 draws_{1};
  // Where the last press was, for a careless pick.
  std::optional<glm::vec2> last_press_;
  std::optional<int> stars_;
  int time_left_ = 0;
};

}  // namespace app
