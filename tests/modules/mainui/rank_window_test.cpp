/*
 * Opens the ranking window from the home screen and compares what it shows with fixed boards. Each
 * test puts the age of the save and the star total into the database, taps the ranking button and
 * reads the window that comes up: the board data, the rows drawn from it and the player's own row.
 * Day and stars have to be set before the tap, and a window has to be closed before the next is
 * opened.
 */
#include "modules/mainui/rank_window.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/assets/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modules/mainui/home_scene.h"
#include "modules/mainui/rank_item.h"

namespace {

using gamedata::DB;
using modules::mainui::RankItem;
using modules::mainui::RankWindow;

constexpr std::int64_t kDay = 86400;

class RankWindowTest : public ::testing::Test {
 protected:
  // The board on day `day` after the first start with `stars`.
  RankWindow* Open(int day, int stars) {
    // The day is the gap between the first login and the present one, so the first login is moved
    // and the clock left alone. Day 5 puts it 432000 seconds back; day -2 puts it 172800 seconds
    // ahead of now.
    DB::time->_loginOnce = DB::time->_loginNows - day * kDay;
    // StarChange adds to the total, so it gets the difference: going from 3000 stars in one case
    // to 1000 in the next passes -2000.
    DB::star->StarChange(stars - DB::star->Star());
    home.Tap("tops/menuR/btnRank");
    home.Settle();
    return home.Top<RankWindow>();
  }

  glint_test::HomeScene home;
};

TEST_F(RankWindowTest, ThePlayerIsPlacedByStarsAmongRivalsOfTheDay) {
  struct Case {
    int day;
    int stars;
    int rank;
    std::vector<int> scores;  // the board's scores, the player's included
  };
  // Rank -1 means off the board. Compare the first case with the last, where all ten rows are
  // rivals: at 3000 stars the 2848 is gone, while 2681 and the scores below it keep their rows.
  // The player takes a rival's row and pushes nobody down.
  const Case cases[] = {
      // First day: block 4; 3000 takes the second row from 2848.
      {0, 3000, 2, {3549, 3000, 2681, 2497, 2446, 1681, 1565, 1518, 1501, 1409}},
      // Fifth day and later: block 0, far above 1000 stars.
      {5, 1000, -1, {906860, 805242, 503140, 502533, 411345, 406868, 223607, 208130, 123970, 119403}},
      {40, 1000, -1, {906860, 805242, 503140, 502533, 411345, 406868, 223607, 208130, 123970, 119403}},
      // Third day: block 1; a tie goes to the player.
      {3, 93525, 1, {93525, 92944, 82788, 74437, 73750, 72171, 54664, 54591, 53887, 53208}},
      // A clock set back before the first start counts as the first day.
      {-2, 0, -1, {3549, 2848, 2681, 2497, 2446, 1681, 1565, 1518, 1501, 1409}},
  };
  for (const Case& c : cases) {
    RankWindow* rank = Open(c.day, c.stars);
    ASSERT_NE(rank, nullptr);
    SCOPED_TRACE("day " + std::to_string(c.day) + ", " + std::to_string(c.stars) + " stars");
    EXPECT_EQ(rank->mineRank(), c.rank);
    std::vector<int> scores;
    std::set<std::string> names;
    for (const auto& [name, score] : rank->board()) {
      scores.push_back(score);
      names.insert(name);
    }
    EXPECT_EQ(scores, c.scores);
    EXPECT_EQ(names.size(), 10u) << "ten different names";
    EXPECT_EQ(names.count(DB::rank->rankName()), c.rank > 0 ? 1u : 0u);
    for (std::size_t i = 0; i < 10; ++i) {
      RankItem* row = rank->_lisItem[i].Get();
      EXPECT_EQ(row->_txtName->text(), rank->board()[i].first);
      EXPECT_EQ(row->_txtStar->text(), std::to_string(scores[i]));
    }
    RankItem* mine = rank->_itemMine.Get();
    if (c.rank >= 1 && c.rank <= 3) {
      EXPECT_EQ(mine->_imgRank->sprite()->path, "module/mainui/texture/rank_" + std::to_string(c.rank));
    } else {
      // The own row is filled even when the player is off the board; rank -1 then reads "10+".
      EXPECT_EQ(mine->_txtRank->text(), c.rank > 0 ? std::to_string(c.rank) : "10+");
    }
    rank->HideType(0);
    home.Settle();
  }
}

TEST_F(RankWindowTest, RowsShowMedalsAndColoursForTheTopThree) {
  RankWindow* rank = Open(0, 3000);
  ASSERT_NE(rank, nullptr);
  RankItem* second = rank->_lisItem[1].Get();
  EXPECT_TRUE(second->_imgRank->gameObject().activeSelf());
  EXPECT_FALSE(second->_txtRank->gameObject().activeSelf());
  EXPECT_EQ(second->_imgRank->sprite()->path, "module/mainui/texture/rank_2");
  const engine::Color silver = second->_imgBGBG->color();
  // Channels are fractions of one, 205 being about 0.804, so the tolerance covers float rounding.
  EXPECT_NEAR(silver.r * 255, 205, 0.01);
  EXPECT_NEAR(silver.g * 255, 222, 0.01);
  EXPECT_NEAR(silver.b * 255, 254, 0.01);
  RankItem* fourth = rank->_lisItem[3].Get();
  EXPECT_FALSE(fourth->_imgRank->gameObject().activeSelf());
  EXPECT_EQ(fourth->_txtRank->text(), "4");
  EXPECT_NEAR(fourth->_imgBGBG->color().r * 255, 194, 0.01);
  // The player's own row: rank 2, the medal too.
  EXPECT_EQ(rank->_itemMine->_imgRank->sprite()->path, "module/mainui/texture/rank_2");
  EXPECT_EQ(rank->_itemMine->_txtStar->text(), "3000");
}

TEST_F(RankWindowTest, RivalNamesAreFiftyHandlesWithExampleMailDomainsOnly) {
  std::set<std::string> names;
  int mails = 0;
  // Thirty openings go through days 0 to 5 five times, giving 300 rows to collect names from.
  for (int i = 0; i < 30; ++i) {
    RankWindow* rank = Open(i % 6, 0);
    ASSERT_NE(rank, nullptr);
    for (const auto& row : rank->board()) names.insert(row.first);
    rank->HideType(0);
    home.Settle();
  }
  EXPECT_LE(names.size(), 50u);
  EXPECT_GT(names.size(), 30u) << "the names are drawn from the whole list";
  for (const std::string& name : names) {
    const std::size_t at = name.find('@');
    if (at == std::string::npos) continue;
    ++mails;
    const std::string domain = name.substr(at + 1);
    // The leading dot matters: "mail.example.com" passes, "myexample.com" does not.
    const bool reserved = domain == "example.com" || domain == "example.net" || domain == "example.org" ||
                          domain.ends_with(".example.com");
    EXPECT_TRUE(reserved) << name;
  }
  // Without a single mail name the loop above would pass having checked nothing.
  EXPECT_GT(mails, 0);
}

}  // namespace
