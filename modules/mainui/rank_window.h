#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "modules/common/once_wind.h"

namespace modules::mainui {

class RankItem;

// The leaderboard: ten generated rivals, stronger each day for the first four days since the
// first start, with the player placed among them by star balance. Used once.
// Template fields: "_lisItem" (the rows, top first), "_itemMine" (the player's own row).
class RankWindow : public common::OnceWind {
 public:
  static constexpr const char* PATH = "module/mainui/RankWindow";

  static void Describe(engine::ComponentType<RankWindow>& type);

  // Builds the board, fills the rows and shows the window.
  void Show();

  // The board of the last Show, top first, and the player's rank on it (-1: not on it).
  const std::vector<std::pair<std::string, int>>& board() const { return _board; }
  int mineRank() const { return _mineRank; }

  std::vector<engine::Ref<RankItem>> _lisItem;
  engine::Ref<RankItem> _itemMine;

 protected:
  void InitSet() override;

 private:
  void Build();

  std::vector<std::string> _lisPlayer;
  std::vector<int> _lisScores;
  std::vector<std::pair<std::string, int>> _board;
  int _mineRank = -1;
};

}  // namespace modules::mainui
