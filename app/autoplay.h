#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace qoro::compui {
class QoBtns;
class QoWind;
}  // namespace qoro::compui

namespace app {

class BotDriver;
class BotHost;
class FieldBot;

// `glintbox --headless --autoplay N`: plays the game as a player would, through its screens.
// On the home screen it taps start; on the field a FieldBot taps elements (and the hint with
// `tools`); the windows that open are answered through their buttons: the result window's
// next (home after the last level, so a run that ends on a win ends on the home screen), the
// rescue video of the overflow and time-over windows once a level and then the
// decline (the level starts again), the power offer's video when power runs out. One JSON
// line per level played, then a summary line. Videos are answered by a BotHost in frames, so
// a seed and a data folder give the same lines every run.
class Autoplay {
 public:
  struct Line {
    int level = 0;
    std::string result;  // "cleared", "overflow", "time_over" or "stuck"
    int stars = 0;
    int taps = 0;
    int tools = 0;
    int rescues = 0;
    double seconds = 0;  // simulated, from the level's start to its end
    std::uint64_t frames = 0;
    bool relaxed = false;  // played without a clock: the line says "relaxed":true

    std::string ToJson() const;
  };

  // `host` answers the videos, ticked once a frame; null when another host was installed.
  Autoplay(BotDriver& driver, std::shared_ptr<BotHost> host, bool tools);
  ~Autoplay();
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  // Plays until `levels` lines are printed and the last level's window is answered; 0, or 1
  // when the run could not go on (stuck, or no power to be had). A closed window ends it early.
  int Play(int levels);

 private:
  void Step();
  void AnswerWindow(qoro::compui::QoWind& window);
  void PlayField();
  void Tap(qoro::compui::QoBtns* button);
  void Wait(int frames);
  void EndLevel(const std::string& result, int stars);

  void OnShowResult(int star);
  void OnOverflowN();
  void OnTimeOverN();
  void OnRescued();

  BotDriver& driver_;
  std::shared_ptr<BotHost> host_;
  bool tools_ = false;
  std::unique_ptr<FieldBot> bot_;
  // The level ended (heard in a notification); the line is written in the next step.
  std::optional<std::pair<std::string, int>> ended_;
  int level_ = 0;
  bool rescue_used_ = false;  // this level's rescue video was asked for
  int rescues_ = 0;           // rescues granted in the level under way
  double start_seconds_ = 0;
  std::uint64_t start_frame_ = 0;
  std::uint64_t last_line_frame_ = 0;
  // The window being answered, how long it has been on top and the taps given to it.
  const qoro::compui::QoWind* window_ = nullptr;
  int window_frames_ = 0;
  int window_taps_ = 0;
  // A window came up after the last level's line (the result window): answered once gone.
  bool last_window_answered_ = false;
  int home_frames_ = 0;
  int levels_ = 0;
  bool home_last_ = false;  // the last level's result was answered with home
  bool failed_ = false;
  // Totals for the summary.
  int lines_ = 0;
  int cleared_ = 0;
  int stars_ = 0;
  int taps_ = 0;
  int tools_used_ = 0;
  int rescues_total_ = 0;
};

}  // namespace app
