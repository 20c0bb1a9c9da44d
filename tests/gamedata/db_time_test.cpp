#include "gamedata/db_time.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/log.h"
#include "support/saved_data_test.h"

namespace {

using gamedata::DBTime;

constexpr std::int64_t kDay = 86400;
// A Wednesday noon, UTC day 19000.
constexpr std::int64_t kStart = 19000 * kDay + 12 * 3600;

class DBTimeTest : public glint_test::SavedDataTest {
 protected:
  // Runs the game on for `seconds` of running time: "now" moves with it.
  void Wait(double seconds) { driver().Advance(1, static_cast<float>(seconds)); }
  std::string Power() { return store().GetString("glint_box_power"); }
};

TEST_F(DBTimeTest, VeryFirstStart) {
  DBTime time(runtime(), kStart);
  EXPECT_EQ(store().GetString("glint_box_loginOnce"), std::to_string(kStart));
  EXPECT_EQ(store().GetString("glint_box_loginPrev"), std::to_string(kStart));
  EXPECT_EQ(time.GetDay(), 0);
  EXPECT_EQ(store().GetInt("glint_box_sign_sign"), 19000);
  EXPECT_EQ(store().GetString("glint_box_sign_list"), "0,0,0,0,0,0,0");
  EXPECT_EQ(time.GetSignDays(), 0);
  EXPECT_EQ(time.GetPower(), 5);
  EXPECT_EQ(time._powerTime, 0);
  EXPECT_FALSE(store().HasKey("glint_box_power"));

  EXPECT_EQ(time.GetRecover(), 300 - kStart % 300);
  EXPECT_EQ(time.GetPower(), 5);
  EXPECT_EQ(Power(), std::to_string(kStart) + "-5");
  EXPECT_EQ(sent, std::vector<std::string>{"POWER_CHANGE(0)"});
}

TEST_F(DBTimeTest, LaterStartsKeepTheFirstDayAndCountDaysFromIt) {
  { DBTime first(runtime(), kStart); }
  Restart();
  DBTime later(runtime(), kStart + 3 * kDay - 13 * 3600);  // 23:00 two days on
  EXPECT_EQ(store().GetString("glint_box_loginOnce"), std::to_string(kStart));
  EXPECT_EQ(later._loginPrev, kStart);
  EXPECT_EQ(store().GetString("glint_box_loginPrev"), std::to_string(kStart + 3 * kDay - 13 * 3600));
  EXPECT_EQ(later.GetDay(), 2);
}

TEST_F(DBTimeTest, NowIsTheStartPlusRunningTime) {
  Wait(40.7);
  DBTime time(runtime(), kStart);  // started 40 s into the run: the run began at kStart - 40
  EXPECT_EQ(time._loginNows, kStart - 40);
  Wait(100.5);
  EXPECT_EQ(time.GetUTC(), kStart - 40 + 141);
}

TEST_F(DBTimeTest, SpendingFromTheCapStartsRecoveryThen) {
  DBTime time(runtime(), kStart);
  time.GetRecover();
  Wait(50);
  time.ChangePower(-1);
  EXPECT_EQ(time.GetPower(), 4);
  EXPECT_EQ(time._powerTime, kStart + 50);
  Wait(299);
  EXPECT_EQ(time.GetRecover(), 1);
  EXPECT_EQ(time.GetPower(), 4);
  Wait(1);
  EXPECT_EQ(time.GetRecover(), 300);
  EXPECT_EQ(time.GetPower(), 5);
  EXPECT_EQ(Power(), std::to_string(kStart + 350) + "-5");
}

// Recovery from a saved counter and stamp, checked when the game starts `elapsed` seconds
// after the stamp.
TEST_F(DBTimeTest, RecoveryArithmetic) {
  struct Case {
    int power;
    std::int64_t elapsed;
    int wait;      // GetRecover's answer
    int after;     // power after it
    bool restamp;  // the stamp moved to now
    const char* sent;
  } cases[] = {
      {2, 1000, 200, 5, true, "POWER_CHANGE(3)"}, {4, 650, 250, 5, true, "POWER_CHANGE(1)"},
      {0, 120, 180, 0, false, nullptr},           {0, 900, 300, 3, true, "POWER_CHANGE(3)"},
      {6, 300, 300, 5, true, "POWER_CHANGE(-1)"}, {-2, 600, 300, 0, true, "POWER_CHANGE(2)"},
      {3, -100, 400, 3, false, nullptr},  // the clock was set back past the stamp
  };
  for (const Case& c : cases) {
    std::int64_t stamp = kStart - c.elapsed;
    store().SetString("glint_box_power", std::to_string(stamp) + "-" + std::to_string(c.power));
    DBTime time(runtime(), kStart);
    sent.clear();
    EXPECT_EQ(time.GetRecover(), c.wait) << c.power << " after " << c.elapsed;
    EXPECT_EQ(time.GetPower(), c.after) << c.power << " after " << c.elapsed;
    EXPECT_EQ(time._powerTime, c.restamp ? kStart : stamp) << c.power << " after " << c.elapsed;
    EXPECT_EQ(sent, c.sent ? std::vector<std::string>{c.sent} : std::vector<std::string>{});
  }
}

TEST_F(DBTimeTest, SpendingBelowTheCapKeepsTheStamp) {
  store().SetString("glint_box_power", std::to_string(kStart - 100) + "-4");
  DBTime time(runtime(), kStart);
  time.ChangePower(-1);
  EXPECT_EQ(Power(), std::to_string(kStart - 100) + "-3");
  time.ChangePower(-4);
  EXPECT_EQ(Power(), std::to_string(kStart - 100) + "--1") << "the counter is not clamped at 0";
  DBTime again(runtime(), kStart);
  EXPECT_EQ(again.GetPower(), -1);
  EXPECT_EQ(again._powerTime, kStart - 100);
}

TEST_F(DBTimeTest, ACycleLastsSevenUtcDays) {
  const int first = 19000;
  store().SetInt("glint_box_sign_sign", first);
  store().SetString("glint_box_sign_list", "3,3,0,3,0,0,0");
  {
    DBTime sixth(runtime(), kStart + 6 * kDay);
    EXPECT_EQ(sixth.GetSignList(), (std::vector<int>{3, 3, 0, 3, 0, 0, 0}));
    EXPECT_EQ(sixth.GetSignDays(), 6);
  }
  DBTime seventh(runtime(), kStart + 7 * kDay);
  EXPECT_EQ(seventh._sign, first + 7);
  EXPECT_EQ(seventh.GetSignList(), std::vector<int>(7, 0));
  EXPECT_EQ(store().GetInt("glint_box_sign_sign"), first + 7);
}

TEST_F(DBTimeTest, TheDayTurnsAtMidnightUtc) {
  store().SetInt("glint_box_sign_sign", 19000);
  store().SetString("glint_box_sign_list", "3,3,3,3,3,3,0");
  DBTime time(runtime(), 19006 * kDay + 86399);  // 23:59:59 on the cycle's last day
  EXPECT_EQ(time.GetSignDays(), 6);
  Wait(1);
  EXPECT_EQ(time.GetSignDays(), 0);
  EXPECT_EQ(time._sign, 19007);
  EXPECT_EQ(store().GetInt("glint_box_sign_sign"), 19007);
  EXPECT_EQ(store().GetString("glint_box_sign_list"), "0,0,0,0,0,0,0");
}

TEST_F(DBTimeTest, SigningMarksTheDay) {
  DBTime time(runtime(), kStart);
  time.Sign(2);
  EXPECT_EQ(store().GetString("glint_box_sign_list"), "0,0,3,0,0,0,0");
  engine::LogCapture log;
  time.Sign(7);
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "Sign"), 1);
  EXPECT_EQ(store().GetString("glint_box_sign_list"), "0,0,3,0,0,0,0");
}

TEST_F(DBTimeTest, AClockSetBackBeforeTheCycleRestartsItToday) {
  store().SetInt("glint_box_sign_sign", 19003);
  store().SetString("glint_box_sign_list", "3,0,0,0,0,0,0");
  DBTime time(runtime(), kStart);
  engine::LogCapture log;
  EXPECT_EQ(time.GetSignDays(), 0);
  EXPECT_EQ(time._sign, 19000);
  EXPECT_EQ(time.GetSignList(), std::vector<int>(7, 0));
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "set back"), 1);
  EXPECT_EQ(time.GetSignDays(), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::kError), 1);
}

TEST_F(DBTimeTest, DamagedValuesReadAsDefaults) {
  store().SetString("glint_box_loginOnce", "soon");
  store().SetString("glint_box_power", "12x-3");
  store().SetInt("glint_box_sign_sign", 19000);
  store().SetString("glint_box_sign_list", "3,?,3");
  engine::LogCapture log;
  DBTime time(runtime(), kStart);
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "glint_box_loginOnce"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "glint_box_power"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "glint_box_sign_list"), 1);
  EXPECT_EQ(time._loginOnce, kStart) << "an unreadable first start counts as this one";
  EXPECT_EQ(time.GetPower(), 5);
  EXPECT_EQ(time.GetSignList(), (std::vector<int>{3, 0, 3, 0, 0, 0, 0}));
}

TEST_F(DBTimeTest, StampsAndDaysAtTheLimitsStayInRange) {
  store().SetString("glint_box_loginOnce", "-9223372036854775808");
  store().SetString("glint_box_power", "-9223372036854775808-2147483647");
  store().SetInt("glint_box_sign_sign", std::numeric_limits<int>::min());
  engine::LogCapture log;
  DBTime time(runtime(), kStart);
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "glint_box_loginOnce"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "glint_box_power"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "glint_box_sign_sign"), 1);
  EXPECT_GE(time._powerTime, -(std::int64_t{1} << 40));
  EXPECT_EQ(time.GetSignDays(), 0) << "a cycle that began before any clock starts anew today";
  time.ChangePower(1);
  EXPECT_EQ(time.GetPower(), std::numeric_limits<int>::max());
  EXPECT_GT(time.GetRecover(), 0);
  EXPECT_LE(time.GetRecover(), 300);
}

}  // namespace

namespace {

// A date once signed stays signed, whichever cycle it fell in: the clock set back starts a new
// cycle, and setting it forward again (or back once more) finds the dates already signed.
TEST_F(DBTimeTest, ADateSignedInOneCycleStaysSignedInTheNext) {
  const int day = static_cast<int>(kStart / kDay);
  struct Step {
    int offset;             // days from kStart the clock reads at this start
    int today;              // the index of today in the cycle
    std::vector<int> list;  // the cycle as this start sees it
    bool sign;              // the player signs today
  };
  const Step steps[] = {
      {0, 0, {0, 0, 0, 0, 0, 0, 0}, true},    // day D signed in the first cycle
      {-1, 0, {0, 3, 0, 0, 0, 0, 0}, true},   // clock back: a cycle from D-1; D is signed already
      {0, 1, {3, 3, 0, 0, 0, 0, 0}, false},   // forward again: D is not signable twice
      {-1, 0, {3, 3, 0, 0, 0, 0, 0}, false},  // back again, the same cycle
      {-2, 0, {0, 3, 3, 0, 0, 0, 0}, false},  // further back: a cycle from D-2 keeps both dates
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.offset);
    DBTime time(runtime(), kStart + s.offset * kDay);
    EXPECT_EQ(time.GetSignDays(), s.today);
    EXPECT_EQ(time._sign, day + s.offset - s.today);
    EXPECT_EQ(time.GetSignList(), s.list);
    if (s.sign) time.Sign(time.GetSignDays());
  }
}

}  // namespace
