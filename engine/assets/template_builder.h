#pragma once

#include <memory>

#include "engine/assets/object_template.h"

namespace engine {

class AssetStore;
class ComponentRegistry;
class GameObject;
class Scene;

// Makes a fresh, detached object tree from a template: objects, transforms and components
// first, then every serialised field (so references to any object of the template resolve),
// active and enabled flags last. Unknown component types or fields, refused values and
// dangling references are logged with the template path and object path; the rest is built.
// `store` resolves asset paths in fields and may be nullptr.
std::unique_ptr<GameObject> BuildTemplate(const ObjectTemplate& object_template,
                                          const ComponentRegistry& registry, AssetStore* store);

// BuildTemplate, then adopts the tree under `parent` (a scene root when nullptr), which runs
// the creation hooks parent first. The tree keeps its local placement under the parent.
GameObject* InstantiateTemplate(const ObjectTemplate& object_template, Scene& scene, GameObject* parent,
                                const ComponentRegistry& registry, AssetStore* store);

}  // namespace engine
