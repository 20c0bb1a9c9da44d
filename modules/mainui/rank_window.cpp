/*
 * Builds a leaderboard out of local tables and puts the player on it. InitSet copies the rival
 * names and scores into the window; Show then has Build pick names, take the day's slice of
 * scores, let the player replace one rival and fill the rows. The result stays in _board and
 * _mineRank for the accessors. Rival names are drawn anew on each build, while the scores depend
 * only on the day and the row count.
 */
#include "modules/mainui/rank_window.h"

#include <algorithm>

#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "framework/util/list_extensions.h"
#include "gamedata/db.h"
#include "modules/common/open_window.h"
#include "modules/mainui/rank_item.h"

namespace modules::mainui {

using gamedata::DB;

namespace {

// Made-up handles; the mail-shaped ones use reserved example domains only.
const std::vector<std::string>& RivalNames() {
  static const std::vector<std::string> names{
      "fxnmlvgynzvo",
      "jtbxrbwo",
      "imh柳叶松甜",
      "ajmtfriw@mail.example.com",
      "zyzzkvwz",
      "vbv书辰金唱",
      "暮舞松琴",
      "yunduo2940",
      "cafawrnv@example.org",
      "cxi歌飞奔暮09",
      "茶珠笑青",
      "otv欢凤棋茶",
      "chenxi2695",
      "海辰李红",
      "vbz凤麟冬鸽53",
      "mingyue5241",
      "xiaoyu2460",
      "兔唱飞银",
      "taozi3664",
      "uwtjausd@example.net",
      "gzaxwv742",
      "xingchen7561",
      "星荷鹰狐",
      "qak枝星霞虹55",
      "mumu4427",
      "hwb笑蜂暮棋",
      "zictbnspruxj",
      "wok跑雨河蝶92",
      "tianlan2910",
      "鸽梦棋金",
      "gkenyxtcltkn",
      "huahua5453",
      "tbzxtz817",
      "kloombcj",
      "ftabqi064",
      "jzhnwrfcjjqh",
      "cmlndwjalwgf",
      "熊兔草菊",
      "yqx歌甜鹰光82",
      "tlwhqo680",
      "jcfawdob@example.org",
      "歌香酒杏",
      "rposzlkr@example.com",
      "xoittech",
      "xahadl925",
      "fengche8575",
      "wqm琴山麟香",
      "云霞青青",
      "hfptwnff",
      "青鹿海风",
  };
  return names;
}

// Five blocks of ten, each descending; block 4 is the first day's, block 0 from the fifth day on.
const std::vector<int>& RivalScores() {
  static const std::vector<int> scores{
      906860, 805242, 503140, 502533, 411345, 406868, 223607, 208130, 123970, 119403,  //
      93525,  92944,  82788,  74437,  73750,  72171,  54664,  54591,  53887,  53208,   //
      46649,  43998,  33814,  33460,  32891,  23664,  23487,  13598,  12717,  11041,   //
      8576,   8568,   8513,   7670,   6617,   6538,   5582,   4929,   4539,   4410,    //
      3549,   2848,   2681,   2497,   2446,   1681,   1565,   1518,   1501,   1409,    //
  };
  return scores;
}

// The highest block index, not the number of blocks: the table holds kBlocks + 1 of them.
constexpr int kBlocks = 4;

}  // namespace

void RankWindow::Describe(engine::ComponentType<RankWindow>& type) {
  type.Name("RankWindow")
      .Inherit<QoWind>()
      .Field("_lisItem", &RankWindow::_lisItem)
      .Field("_itemMine", &RankWindow::_itemMine);
}

// Build draws from both lists, so they must be filled before Show runs.
void RankWindow::InitSet() {
  _lisPlayer = RivalNames();
  _lisScores = RivalScores();
  QoWind::InitSet();
}

void RankWindow::Build() {
  int n = static_cast<int>(_lisItem.size());
  // Block `a` starts at (4 - a) * n; more rows than one block of the table cannot be filled.
  const int most = static_cast<int>(_lisScores.size()) / (kBlocks + 1);
  // With 50 scores in 5 blocks the limit is 10 rows. The last index read is then 5 * 10 - 1 = 49,
  // the end of the table.
  if (n > most) {
    engine::Log::Error("leaderboard '{}' has {} rows; the rival table fills {}", gameObject().name(), n,
                       most);
    n = most;
  }
  // A clock set back before the first start reads as the first day.
  const int a = std::clamp(DB::time->GetDay(), 0, kBlocks);
  const int s = DB::star->Star();
  _board.clear();
  for (int i = 0; i < n; ++i) {
    const std::string* name = nullptr;
    // Draws again until the name is not on the board yet. This can end only while there are more
    // distinct names than rows, so keep the name list longer than one block.
    do {
      name = &qoro::extensions::ListExtensions::GetRandom(_lisPlayer);
    } while (std::any_of(_board.begin(), _board.end(), [&](const auto& row) { return row.first == *name; }));
    // On day 1 with 10 rows the slice starts at (4 - 1) * 10 = 30, so the top rival has 8576.
    _board.emplace_back(*name, _lisScores[static_cast<std::size_t>((kBlocks - a) * n + i)]);
  }
  _mineRank = -1;
  // The player takes over the first row with no more stars than their own and so wins ties; that
  // rival drops out and nobody moves down. On day 0 a balance of 2500 replaces 2497 and gives rank
  // 4, while 1408 is below the last row and leaves -1. The order holds because scores descend.
  for (int i = 0; i < n; ++i) {
    if (_board[static_cast<std::size_t>(i)].second <= s) {
      _board[static_cast<std::size_t>(i)] = {DB::rank->rankName(), s};
      _mineRank = i + 1;
      break;
    }
  }
  for (int i = 0; i < n; ++i) {
    if (RankItem* item = _lisItem[static_cast<std::size_t>(i)].Get()) {
      const auto& row = _board[static_cast<std::size_t>(i)];
      item->SetData(i + 1, row.first, row.second);
    }
  }
  if (RankItem* mine = _itemMine.Get()) mine->SetData(_mineRank, DB::rank->rankName(), s);
}

void RankWindow::Show() {
  if (CloseInert()) return;
  Build();
  common::ShowOnPopup(*this);
}

}  // namespace modules::mainui
