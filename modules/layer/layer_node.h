#pragma once

#include <string_view>

#include "framework/core/value.h"

namespace engine {
class Transform;
}

namespace modules::layer {

// The transform a layer notification names: a transform, a scene object or any component
// of one. nullptr, logged with the notification's name, for anything else.
engine::Transform* LayerNode(const qoro::Value& node, std::string_view notf);

}  // namespace modules::layer
