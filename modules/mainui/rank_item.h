#pragma once

#include <array>
#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
template <class T>
class ComponentType;
class Image;
class Text;
}  // namespace engine

namespace modules::mainui {

// One row of the leaderboard: medal or rank number, name and stars on a coloured background.
// Template fields: "_imgBGBG", "_imgRank", "_txtRank", "_txtName", "_txtStar".
class RankItem : public engine::Component {
 public:
  // Row backgrounds: gold, silver and bronze for ranks 1 to 3, then every other row.
  static inline std::array<engine::Color, 4> Color{
      engine::Color{253 / 255.0f, 221 / 255.0f, 112 / 255.0f, 1},
      engine::Color{205 / 255.0f, 222 / 255.0f, 254 / 255.0f, 1},
      engine::Color{245 / 255.0f, 200 / 255.0f, 171 / 255.0f, 1},
      engine::Color{194 / 255.0f, 184 / 255.0f, 234 / 255.0f, 1}};
  static constexpr const char* MEDAL = "module/mainui/texture/rank_";

  static void Describe(engine::ComponentType<RankItem>& type);

  // `rank` from 1; below 0 shows "10+" (the player off the board).
  void SetData(int rank, const std::string& name, int star);

  engine::Ref<engine::Image> _imgBGBG;
  engine::Ref<engine::Image> _imgRank;
  engine::Ref<engine::Text> _txtRank;
  engine::Ref<engine::Text> _txtName;
  engine::Ref<engine::Text> _txtStar;
};

}  // namespace modules::mainui
