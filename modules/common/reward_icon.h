#pragma once

#include <memory>
#include <string>

#include "engine/assets/sprite.h"

namespace engine {
class AssetStore;
}

namespace modules::common {

// Icons of rewards: "module/common/texture/tool" and the number, 1 to 4 for the tools and 5
// for power. Null (logged by the store) for a number without a picture.
constexpr const char* REWARD_ICON = "module/common/texture/tool";
std::shared_ptr<engine::Sprite> RewardIcon(engine::AssetStore& assets, int what);

}  // namespace modules::common
