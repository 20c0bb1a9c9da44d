/*
 * Restores the login stamps, power and sign-in cycle from saved text, and brings them up to date
 * on demand. The constructor fixes _loginNows first, because InitSign works out the current day
 * from it and GetUTC builds on it. No timer runs here: GetRecover and GetSignDays compare the
 * current time with a stored start when they are called, and save what has changed. A damaged
 * piece of saved text is logged and replaced or left out, so loading goes on.
 */
#include "gamedata/db_time.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "framework/util/qo_util.h"
#include "framework/util/saturating.h"
#include "gamedata/notify.h"
#include "gamedata/number_list.h"
#include "gamedata/saves.h"

namespace gamedata {
namespace {

constexpr std::int64_t kDay = 86400;
// No clock reads beyond this many seconds from 1970 either way (about 30000 years): a stamp
// past it is damage, and keeping stamps inside it keeps every difference of two in range.
constexpr std::int64_t kStampLimit = std::int64_t{1} << 40;

// A stamp brought into ±kStampLimit, logged when it was outside.
std::int64_t SaneStamp(const char* key, std::int64_t stamp) {
  const std::int64_t sane = std::clamp(stamp, -kStampLimit, kStampLimit);
  if (sane != stamp) engine::Log::Error("saved data \"{}\" holds the time {}; reading {}", key, stamp, sane);
  return sane;
}
constexpr const char* kSignListDefault = "0,0,0,0,0,0,0";

std::int64_t RunningSeconds() { return static_cast<std::int64_t>(engine::Time::realtimeSinceStartup()); }

std::optional<std::int64_t> ParseInt64(std::string_view text) {
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "12x" stops at the x and is refused, as is an empty piece.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// A stored 64-bit number; a damaged one reads as `fallback`, logged.
std::int64_t LoadInt64(const Saves& saves, const char* key, std::int64_t fallback) {
  std::string text = saves.GetString(key, std::to_string(fallback));
  if (auto value = ParseInt64(text)) return SaneStamp(key, *value);
  engine::Log::Error("saved data \"{}\" = \"{}\" is not a number; using {}", key, text, fallback);
  return fallback;
}

}  // namespace

DBTime::DBTime(engine::Runtime& runtime) : DBTime(runtime, qoro::util::QoUtil::GetUTC()) {}

DBTime::DBTime(engine::Runtime& runtime, std::int64_t wallClock) : _saves(runtime) {
  _loginOnce = LoadInt64(_saves, _saveKeys_LoginOnce, 0);
  _loginPrev = LoadInt64(_saves, _saveKeys_LoginPrev, 0);
  // The running time is taken off here and added back in GetUTC: a clock of 1000 with 10 seconds
  // run stores 990, and GetUTC starts at 1000.
  _loginNows = wallClock - RunningSeconds();
  // Zero stands for no first start yet; an unreadable stamp also loads as zero, so the day count
  // then begins again.
  if (_loginOnce == 0) {
    _loginOnce = _loginPrev = _loginNows;
    _saves.SetString(_saveKeys_LoginOnce, std::to_string(_loginOnce));
  }
  _saves.SetString(_saveKeys_LoginPrev, std::to_string(_loginNows));
  InitSign();
  InitPower();
}

std::int64_t DBTime::GetUTC() const { return _loginNows + RunningSeconds(); }

// Each stamp is cut to its day before subtracting, so starts at 86390 and 86410, 20 seconds apart,
// count as one day.
int DBTime::GetDay() const { return static_cast<int>(_loginNows / kDay - _loginOnce / kDay); }

void DBTime::InitPower() {
  std::string fallback = fmt::format("0-{}", POWER_MAX);
  std::string text = _saves.GetString(_saveKeys_Power, fallback);
  std::size_t dash = text.find('-', 1);  // from 1: a clock before 1970 stores a negative stamp
  std::int64_t time = 0;
  int power = POWER_MAX;
  bool good = dash != std::string::npos;
  if (good) {
    // For "-50-3" the dash found is at index 3, giving the stamp -50 and the count 3.
    std::string_view stamp(text.data(), dash);
    std::string_view count(text.data() + dash + 1, text.size() - dash - 1);
    auto [stamp_end, stamp_error] = std::from_chars(stamp.data(), stamp.data() + stamp.size(), time);
    auto [count_end, count_error] = std::from_chars(count.data(), count.data() + count.size(), power);
    good = stamp_error == std::errc() && stamp_end == stamp.data() + stamp.size() &&
           count_error == std::errc() && count_end == count.data() + count.size() && !count.empty();
  }
  if (!good) {
    engine::Log::Error("saved data \"{}\" = \"{}\" is damaged; using \"{}\"", _saveKeys_Power, text,
                       fallback);
    // Both go back together, since a good stamp may already be in `time` when the count fails to
    // parse.
    time = 0;
    power = POWER_MAX;
  }
  _powerTime = SaneStamp(_saveKeys_Power, time);
  _powerNows = power;
}

int DBTime::GetRecover() {
  std::int64_t now = GetUTC();
  std::int64_t elapsed = now - _powerTime;
  if (elapsed >= POWER_REC) {
    _powerTime = now;  // the part of a period beyond the whole ones is dropped
    std::int64_t periods = elapsed / POWER_REC;
    // Cuts the gain to the room under the cap: power 4 after 3 periods gives 3 + (5 - 3 - 4) = 1.
    std::int64_t gain = periods + std::min<std::int64_t>(POWER_MAX - periods - _powerNows, 0);
    // Runs for a gain of 0 too, which saves the moved stamp.
    ChangePower(static_cast<int>(gain));
  }
  return static_cast<int>(POWER_REC - elapsed % POWER_REC);
}

void DBTime::ChangePower(int power) {
  int old = _powerNows;
  _powerNows = qoro::util::AddSat(old, power);
  // Recovery counts from the moment the counter leaves the cap.
  if (old >= POWER_MAX && _powerNows < POWER_MAX) _powerTime = GetUTC();
  _saves.SetString(_saveKeys_Power, fmt::format("{}-{}", _powerTime, _powerNows));
  Notify(mvc::Notf::POWER_CHANGE, power);
}

void DBTime::InitSign() {
  _signDates.clear();
  const std::string dates = _saves.GetString(_saveKeys_Sign_Dates, "");
  bool damaged = false;
  for (std::size_t from = 0; from < dates.size();) {
    std::size_t to = dates.find(',', from);
    if (to == std::string::npos) to = dates.size();
    std::optional<std::int64_t> date = ParseInt64(std::string_view(dates).substr(from, to - from));
    // The piece was read as 64 bits, so a value too big for int is rejected by this range check
    // instead of being cut by the cast.
    if (date && *date >= 0 && *date <= std::numeric_limits<std::int32_t>::max()) {
      _signDates.push_back(static_cast<int>(*date));
    } else {
      damaged = true;
    }
    from = to + 1;
  }
  if (damaged)
    engine::Log::Error("saved data \"{}\" = \"{}\" holds a piece that is no day; it is left out",
                       _saveKeys_Sign_Dates, dates);
  _sign = _saves.GetIntAtLeast(_saveKeys_Sign_Sign, 0, 0);
  int day = static_cast<int>(_loginNows / kDay);
  // A cycle begun on day 100 still runs on day 106 and is replaced on day 107. A start later than
  // today is kept here and dealt with in GetSignDays.
  if (static_cast<std::int64_t>(day) - _sign > 6) {
    ResetSign(day);
    return;
  }
  _lisSign = ReadNumberList(_saves.GetString(_saveKeys_Sign_List, kSignListDefault), ',', kSignListDefault,
                            _saveKeys_Sign_List);
}

void DBTime::ResetSign(int days) {
  _sign = days;
  _lisSign.assign(7, SIGN_STAT_LOCK);
  // With a cycle from day 100, a signed date of 103 marks index 3; dates outside the seven days
  // are passed over.
  for (int date : _signDates) {
    const std::int64_t at = static_cast<std::int64_t>(date) - days;
    if (at >= 0 && at < 7) _lisSign[static_cast<std::size_t>(at)] = SIGN_STAT_OVER;
  }
  _saves.SetInt(_saveKeys_Sign_Sign, _sign);
  SaveSignList();
}

int DBTime::GetSignDays() {
  // Uses the current time, not the start time, so a run that passes midnight UTC moves to the next
  // day.
  int day = static_cast<int>(GetUTC() / kDay);
  const std::int64_t d = static_cast<std::int64_t>(day) - _sign;
  if (d >= 0 && d < 7) return static_cast<int>(d);
  if (d < 0) {
    engine::Log::Error(
        "sign-in: today (UTC day {}) is before the cycle's first day {}; the clock was set back, "
        "starting a new cycle today",
        day, _sign);
  }
  ResetSign(day);
  return day - _sign;
}

void DBTime::Sign(int days) {
  if (days < 0 || days >= static_cast<int>(_lisSign.size())) {
    engine::Log::Error("DBTime::Sign: no day {} in a cycle of {}", days, _lisSign.size());
    return;
  }
  _lisSign[days] = SIGN_STAT_OVER;
  // Capped at the largest day InitSign accepts, so the saved date can be read back.
  const int date = static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(_sign) + days,
                                                           std::numeric_limits<std::int32_t>::max()));
  if (std::find(_signDates.begin(), _signDates.end(), date) == _signDates.end()) {
    _signDates.push_back(date);
    // The oldest entries go from the front: a 32nd date pushes out the first.
    if (_signDates.size() > SIGN_DATES_KEPT)
      _signDates.erase(_signDates.begin(), _signDates.end() - SIGN_DATES_KEPT);
    _saves.SetString(_saveKeys_Sign_Dates, fmt::format("{}", fmt::join(_signDates, ",")));
  }
  SaveSignList();
}

void DBTime::SaveSignList() {
  _saves.SetString(_saveKeys_Sign_List, fmt::format("{}", fmt::join(_lisSign, ",")));
}

}  // namespace gamedata
