#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace bridge {

struct HostMessage;

// How often a host lets the game's interstitials through. The game asks where its design says
// (a result, a rescue, leaving a level); the host decides. Seconds are the host's clock.
struct AdvertSettings {
  int passLevel = 3;              // none until the player has passed this level
  double gapSeconds = 90;         // none within this long of the last one shown
  double afterVideoSeconds = 60;  // none within this long after a rewarded video closed
  double settleSeconds = 1.5;     // an ask waits this long, so the window that asked is seen first
  int capCount = 3;               // at most this many ...
  double capSeconds = 600;        // ... within this long
  // Lets every ask through at once (tests of the overlays, the gallery).
  static AdvertSettings Always();

  // "level=3,gap=90,after_video=60,settle=1.5,cap=3,per=600", any subset in any order; empty is
  // the defaults. On a bad text returns nothing and fills `error` with what was wrong.
  static std::optional<AdvertSettings> Parse(std::string_view text, std::string& error);
};

// One host's bookkeeping of interstitials: an ask waits its settle time, then is shown or
// skipped by the settings. The level comes from the game's own analytics IDs (each ends in the
// level, "xiayiguan3" once level 3 is passed), so a fresh start knows none and waits for one.
class AdvertPolicy {
 public:
  enum class Verdict { kShow, kEarly, kGap, kAfterVideo, kCap, kVideo, kWaiting, kOverlay };
  // "shown", or why it was skipped: "early", "gap", "after_video", "cap", "video" (the player
  // chose a video before it was due), "waiting" (one was already waiting), "overlay".
  static const char* Name(Verdict verdict);
  // The analytics line a host writes for it: key "shown" with value "interstitial", or key
  // "skipped" with the reason.
  struct Line {
    const char* key;
    const char* value;
  };
  static Line LineFor(Verdict verdict);

  explicit AdvertPolicy(AdvertSettings settings = {}) : _settings(settings) {}

  // An interstitial was asked for. Returns kWaiting when one already waits (this one is dropped).
  std::optional<Verdict> Asked(double now);
  // A rewarded video was asked for: a waiting interstitial is dropped (kVideo).
  std::optional<Verdict> VideoAsked();
  void VideoClosed(double now) { _videoClosedAt = now; }
  // The game's analytics ID: learns the levels passed from it.
  void Heard(std::string_view analyticsID);
  // The waiting ask, once its settle time is over: shown (counted) or skipped, and no longer
  // waiting; kOverlay when the host has something else up. Nothing while none is due.
  std::optional<Verdict> Due(double now, bool overlayUp = false);
  // One of the game's messages: an interstitial asked (7), a video asked (6), analytics (30).
  // A verdict when it decided one at once (a dropped ask).
  std::optional<Verdict> Heard(const HostMessage& message, double now);

  int levelsPassed() const { return _passed; }
  bool waiting() const { return _askedAt.has_value(); }
  const AdvertSettings& settings() const { return _settings; }

 private:
  AdvertSettings _settings;
  std::optional<double> _askedAt;
  std::optional<double> _videoClosedAt;
  std::deque<double> _shown;  // when each one still inside the cap's span was shown
  int _passed = 0;
};

}  // namespace bridge
