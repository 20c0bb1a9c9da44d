#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AssetStore;
class ComponentRegistry;
class GameObject;

// What a field converter sees while a template is built: the registry (for nested values),
// the asset store (for sprite, texture, clip and font paths), the object whose component is
// being filled, and the rest of the template's objects for references.
class FieldContext {
 public:
  FieldContext(const ComponentRegistry& registry, AssetStore* store, std::string template_path,
               GameObject* template_root);

  const ComponentRegistry& registry() const { return registry_; }
  // nullptr when the template is built without a store.
  AssetStore* store() const { return store_; }
  const std::string& templatePath() const { return template_path_; }
  GameObject* object() const { return object_; }
  const std::string& objectPath() const { return object_path_; }
  void SetObject(GameObject* object, std::string object_path);

  // An object of the template by path relative to object(): "child/grandchild", ".." for the
  // parent, "." (or "") for the object itself; a leading "/" starts at the template's root.
  // nullptr when the path leaves the template or names no object.
  GameObject* FindObject(std::string_view path) const;

  // Converters call this with what was wrong with the value and return what it returns.
  std::nullopt_t Fail(std::string reason);
  // The reason given to Fail since the last call, then forgotten.
  std::string TakeFailure();

 private:
  const ComponentRegistry& registry_;
  AssetStore* store_;
  std::string template_path_;
  GameObject* root_;
  GameObject* object_ = nullptr;
  std::string object_path_;
  std::string failure_;
};

}  // namespace engine
