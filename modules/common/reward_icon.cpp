/*
 * Builds a reward's picture path from the shared prefix and its number: 5 loads
 * "module/common/texture/tool5".
 */
#include "modules/common/reward_icon.h"

#include "engine/assets/asset_store.h"

namespace modules::common {

std::shared_ptr<engine::Sprite> RewardIcon(engine::AssetStore& assets, int what) {
  return assets.LoadSprite(REWARD_ICON + std::to_string(what));
}

}  // namespace modules::common
