#pragma once

#include <cstdint>
#include <vector>

#include "gamedata/saves.h"

namespace gamedata {

// Everything that follows the calendar: the first start, power with its timed recovery, and the
// seven-day sign-in cycle. Times are whole UTC seconds, days whole UTC days (00:00 UTC
// boundaries). The wall clock is read once: "now" is the start time plus the engine's running
// time, so clock changes during a run are seen at the next start.
class DBTime {
 public:
  static constexpr const char* _saveKeys_LoginOnce = "glint_box_loginOnce";
  static constexpr const char* _saveKeys_LoginPrev = "glint_box_loginPrev";
  static constexpr const char* _saveKeys_Power = "glint_box_power";
  static constexpr const char* _saveKeys_Sign_Sign = "glint_box_sign_sign";
  static constexpr const char* _saveKeys_Sign_List = "glint_box_sign_list";
  // The UTC days signed, latest last, whichever cycle they fell in.
  static constexpr const char* _saveKeys_Sign_Dates = "glint_box_sign_dates";
  static constexpr int SIGN_DATES_KEPT = 31;

  static constexpr int POWER_REC = 300;  // seconds per recovered point
  static constexpr int POWER_MAX = 5;    // recovery stops here; rewards may go beyond
  static constexpr int POWER_USE = 1;
  static constexpr int POWER_ADD = 1;

  static constexpr int SIGN_STAT_LOCK = 0;  // a day of the cycle still ahead
  static constexpr int SIGN_STAT_SIGN = 1;  // today, not signed yet
  static constexpr int SIGN_STAT_MISS = 2;  // an earlier day left unsigned
  static constexpr int SIGN_STAT_OVER = 3;  // signed

  // Loads the login times, the sign-in cycle and the power; `wallClock` is the UTC time
  // now (QoUtil::GetUTC() in the game; tests pass their own).
  explicit DBTime(engine::Runtime& runtime);
  DBTime(engine::Runtime& runtime, std::int64_t wallClock);

  // Now, in UTC seconds.
  std::int64_t GetUTC() const;
  // Whole UTC days between the first start and this run's start.
  int GetDay() const;

  void InitPower();
  // Applies any due recovery and returns the seconds until the next point.
  int GetRecover();
  // Adds `power` (may be negative), saves, and sends "POWER_CHANGE" with it.
  void ChangePower(int power);
  int GetPower() const { return _powerNows; }

  // The sign-in rule across cycles: a date once signed stays signed, whichever cycle it fell in.
  // A clock set back starts a new cycle today; a day of that cycle whose date was signed in an
  // earlier one is signed already, so setting the clock forward again never pays a date twice.
  // The latest SIGN_DATES_KEPT signed dates are kept for this.
  void InitSign();
  // Starts a new cycle on UTC day `days`: its days unsigned but for dates signed before.
  void ResetSign(int days);
  std::vector<int>& GetSignList() { return _lisSign; }
  // Today's index in the cycle, 0 to 6; starts a new cycle when the old one has run out, or
  // when the clock was set back before its first day.
  int GetSignDays();
  // Marks day `days` of the cycle signed.
  void Sign(int days);

  std::int64_t _loginOnce = 0;
  std::int64_t _loginPrev = 0;
  std::int64_t _loginNows = 0;
  std::int64_t _powerTime = 0;
  int _powerNows = POWER_MAX;
  int _sign = 0;
  std::vector<int> _lisSign;
  std::vector<int> _signDates;

 private:
  Saves _saves;
  void SaveSignList();
};

}  // namespace gamedata
