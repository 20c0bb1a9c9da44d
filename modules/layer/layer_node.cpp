/*
 * Resolves the payload of a layer notification to the transform that is to be reparented.
 */
#include "modules/layer/layer_node.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace modules::layer {

engine::Transform* LayerNode(const qoro::Value& node, std::string_view notf) {
  // A value of another kind and an empty reference both become null here; every cast then fails
  // and the call ends in the error.
  engine::Object* object = node.kind() == qoro::Value::Kind::kObject ? node.objectValue().Get() : nullptr;
  if (auto* transform = dynamic_cast<engine::Transform*>(object)) return transform;
  if (auto* go = dynamic_cast<engine::GameObject*>(object)) return &go->transform();
  if (auto* component = dynamic_cast<engine::Component*>(object)) return &component->transform();
  engine::Log::Error("{}: expected a scene node, got {}", notf, node.Describe());
  return nullptr;
}

}  // namespace modules::layer
