/*
 * Fills one leaderboard row from plain values in a single SetData call. The rank decides between a
 * medal picture and a number, and also picks the background colour. Template references that are
 * not set are skipped.
 */
#include "modules/mainui/rank_item.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace modules::mainui {

void RankItem::Describe(engine::ComponentType<RankItem>& type) {
  type.Name("RankItem")
      .Field("_imgBGBG", &RankItem::_imgBGBG)
      .Field("_imgRank", &RankItem::_imgRank)
      .Field("_txtRank", &RankItem::_txtRank)
      .Field("_txtName", &RankItem::_txtName)
      .Field("_txtStar", &RankItem::_txtStar);
}

void RankItem::SetData(int rank, const std::string& name, int star) {
  const bool medal = rank >= 1 && rank <= 3;
  if (engine::Image* image = _imgRank.Get()) {
    image->gameObject().SetActive(medal);
    // Rank 2 loads "module/mainui/texture/rank_2".
    if (medal) image->SetSprite(runtime().Get<engine::AssetStore>().LoadSprite(MEDAL + std::to_string(rank)));
  }
  if (engine::Text* text = _txtRank.Get()) {
    text->gameObject().SetActive(!medal);
    if (!medal) text->SetText(rank < 0 ? "10+" : std::to_string(rank));
  }
  // Rank 2 takes Color[1]; rank 4 and the off-board rank -1 both take Color[3].
  if (engine::Image* back = _imgBGBG.Get()) back->SetColor(Color[medal ? rank - 1 : 3]);
  if (engine::Text* text = _txtName.Get()) text->SetText(name);
  if (engine::Text* text = _txtStar.Get()) text->SetText(std::to_string(star));
}

}  // namespace modules::mainui
