/*
 * Decides whether and when an interstitial the game asked for may show, and parses the settings
 * for it. Asked stores the time of one ask in _askedAt; Due, polled by the host, consumes it after
 * the settle time and either adds the moment to _shown or names the rule that stopped it.
 * VideoAsked can drop the ask sooner, and analytics IDs raise _passed, which Due holds against the
 * level setting. Times must not run backwards from call to call, since _shown is read as oldest
 * first.
 */
#include "bridge/advert_policy.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "bridge/const.h"
#include "bridge/host_message.h"

namespace bridge {

namespace {

// The game's analytics IDs that end in a level number, and how far that number is past the
// levels passed: most carry the level being played, the result window's the level just won.
struct LevelId {
  std::string_view prefix;
  // Subtracted from the number in the ID: "bxlj4" is level 4 being played, so 3 levels are passed.
  int beyondPassed;
};
// No prefix here is the start of another, so the first match in Heard is the only one; new entries
// must keep that.
constexpr std::array kLevelIds{
    LevelId{"xiayiguan", 0},  LevelId{"jianglifanbei", 0}, LevelId{"bxlj", 1},      LevelId{"mangejixu", 1},
    LevelId{"yxyc", 1},       LevelId{"czyh", 1},          LevelId{"fanhui", 1},    LevelId{"shuaxin", 1},
    LevelId{"huoqutili", 1},  LevelId{"qiandao", 1},       LevelId{"dj_fanhui", 1}, LevelId{"dj_shuaxin", 1},
    LevelId{"dj_dongjie", 1}, LevelId{"dj_tishi", 1},      LevelId{"sdbuy", 1},
};

std::optional<int> Number(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

AdvertSettings AdvertSettings::Always() {
  AdvertSettings always;
  always.passLevel = 0;
  always.gapSeconds = 0;
  always.afterVideoSeconds = 0;
  always.settleSeconds = 0;
  // Raised and not zeroed: Due refuses once the shown count reaches capCount, so 0 would block
  // every ask.
  always.capCount = 1000000;
  return always;
}

std::optional<AdvertSettings> AdvertSettings::Parse(std::string_view text, std::string& error) {
  AdvertSettings settings;
  // The loop ends after the item behind the last comma, not on empty text, so "gap=5," goes round
  // again with an empty item and is refused.
  for (bool more = !text.empty(); more;) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    more = comma != std::string_view::npos;
    text = more ? text.substr(comma + 1) : std::string_view();
    const std::size_t equals = item.find('=');
    const std::string_view key = item.substr(0, equals);
    const std::string value(equals == std::string_view::npos ? std::string_view() : item.substr(equals + 1));
    double number = 0;
    std::size_t used = 0;
    try {
      number = std::stod(value, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    // stod alone is too lenient: it reads "90s" as 90 with used at 2 of 3 characters, and it
    // accepts "inf" and "nan".
    if (equals == std::string_view::npos || used == 0 || used != value.size() || !std::isfinite(number) ||
        number < 0) {
      error = fmt::format("advert setting '{}' needs NAME=NUMBER (0 or more)", item);
      return std::nullopt;
    }
    if (key == "level") {
      settings.passLevel = static_cast<int>(number);
    } else if (key == "gap") {
      settings.gapSeconds = number;
    } else if (key == "after_video") {
      settings.afterVideoSeconds = number;
    } else if (key == "settle") {
      settings.settleSeconds = number;
    } else if (key == "cap") {
      settings.capCount = static_cast<int>(number);
    } else if (key == "per") {
      settings.capSeconds = number;
    } else {
      error = fmt::format("advert setting '{}' is not level, gap, after_video, settle, cap or per", key);
      return std::nullopt;
    }
  }
  return settings;
}

const char* AdvertPolicy::Name(Verdict verdict) {
  switch (verdict) {
    case Verdict::kShow:
      return "shown";
    case Verdict::kEarly:
      return "early";
    case Verdict::kGap:
      return "gap";
    case Verdict::kAfterVideo:
      return "after_video";
    case Verdict::kCap:
      return "cap";
    case Verdict::kVideo:
      return "video";
    case Verdict::kWaiting:
      return "waiting";
    case Verdict::kOverlay:
      return "overlay";
  }
  return "?";
}

AdvertPolicy::Line AdvertPolicy::LineFor(Verdict verdict) {
  if (verdict == Verdict::kShow) return {"shown", "interstitial"};
  return {"skipped", Name(verdict)};
}

std::optional<AdvertPolicy::Verdict> AdvertPolicy::Asked(double now) {
  if (_askedAt) return Verdict::kWaiting;
  _askedAt = now;
  return std::nullopt;
}

std::optional<AdvertPolicy::Verdict> AdvertPolicy::VideoAsked() {
  if (!_askedAt) return std::nullopt;
  _askedAt.reset();
  return Verdict::kVideo;
}

void AdvertPolicy::Heard(std::string_view analyticsID) {
  for (const LevelId& id : kLevelIds) {
    if (!analyticsID.starts_with(id.prefix)) continue;
    std::string_view rest = analyticsID.substr(id.prefix.size());
    // "sdbuy" + tool + "_" + level.
    if (const std::size_t underscore = rest.rfind('_'); underscore != std::string_view::npos)
      rest = rest.substr(underscore + 1);
    // "sdbuy2_5" leaves "5", so 5 - 1 = 4 levels are passed. Taking the larger value keeps a
    // replayed early level from lowering _passed.
    if (std::optional<int> level = Number(rest)) _passed = std::max(_passed, *level - id.beyondPassed);
    return;
  }
}

std::optional<AdvertPolicy::Verdict> AdvertPolicy::Heard(const HostMessage& message, double now) {
  const std::string* cmd = message.Find("cmd");
  const std::optional<int> code = cmd != nullptr ? ReadCommand(*cmd) : std::nullopt;
  if (code == Const::CMD_SHOW_INTERSTITIAL) return Asked(now);
  if (code == Const::CMD_SHOW_VIEDO) return VideoAsked();
  if (code == Const::CMD_ANALYSE) {
    if (const std::string* ID = message.Find("ID")) Heard(*ID);
  }
  return std::nullopt;
}

std::optional<AdvertPolicy::Verdict> AdvertPolicy::Due(double now, bool overlayUp) {
  if (!_askedAt || now < *_askedAt + _settings.settleSeconds) return std::nullopt;
  // The ask is used up whatever the verdict: a skipped one is not tried again later.
  _askedAt.reset();
  while (!_shown.empty() && now - _shown.front() >= _settings.capSeconds) _shown.pop_front();
  if (_passed < _settings.passLevel) return Verdict::kEarly;
  if (_videoClosedAt && now - *_videoClosedAt < _settings.afterVideoSeconds) return Verdict::kAfterVideo;
  if (!_shown.empty() && now - _shown.back() < _settings.gapSeconds) return Verdict::kGap;
  // With a cap of 3 per 600 seconds and shows at 0, 100 and 200, an ask due at 300 is refused; at
  // 600 the first show has dropped out and the ask passes this check.
  if (static_cast<int>(_shown.size()) >= _settings.capCount) return Verdict::kCap;
  // Tested last, so kOverlay means the settings would have allowed it; it isn't counted in _shown.
  if (overlayUp) return Verdict::kOverlay;
  _shown.push_back(now);
  return Verdict::kShow;
}

}  // namespace bridge
