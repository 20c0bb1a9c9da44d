#include "modules/common/reward_icon.h"

#include "engine/assets/asset_store.h"

namespace modules::common {

std::shared_ptr<engine::Sprite> RewardIcon(int what) {
  return engine::AssetStore::Current().LoadSprite(REWARD_ICON + std::to_string(what));
}

}  // namespace modules::common
