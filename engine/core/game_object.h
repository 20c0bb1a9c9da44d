#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

class RectTransform;
class Scene;
class Transform;

void Destroy(GameObject* object);
void Destroy(Component* component);

// A scene object: name, active flag, ordered children, components and one transform
// (a RectTransform for UI objects). The scene owns objects; objects own their children
// and components. A tree made with Create() is detached until the scene adopts it; hooks
// run only for objects in the scene.
class GameObject final : public Object {
 public:
  static std::unique_ptr<GameObject> Create(std::string name, bool rect_transform = false);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool activeSelf() const { return active_self_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  // The rect transform of a UI object, nullptr for a plain 3D object.
  RectTransform* rectTransform() const;

  // The resource path of the template this object's tree was built from, on the tree's root
  // only ("" elsewhere and for objects made in code).
  const std::string& templatePath() const { return template_path_; }
  void SetTemplatePath(std::string path) { template_path_ = std::move(path); }
  // Where the object came from, for error lines: "template 'module/x': object 'Win/bar/M'",
  // or "object 'a/b'" for a tree made in code (the path runs from the tree's root).
  std::string TemplatePlace() const;
  Scene* scene() const { return scene_; }
  bool destroyPending() const { return destroy_pending_; }

  // Hierarchy. parent() is nullptr for a scene root and for a detached root.
  GameObject* parent() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* GetChild(int index) const;
  GameObject* CreateChild(std::string name, bool rect_transform = false);
  // Moves a detached tree under this object (and into this object's scene, if any).
  GameObject* AddChild(std::unique_ptr<GameObject> child, bool world_position_stays = false);
  // Re-parents within the same owner; nullptr makes the object a scene root.
  void SetParent(GameObject* parent, bool world_position_stays = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const GameObject* ancestor) const;

  // Direct child by name (the first with that name).
  GameObject* FindChild(std::string_view name) const;
  // Descendant by a path of child names, "panel/btnSure/txt"; empty path is this object.
  GameObject* Find(std::string_view path) const;
  // First descendant with this name, breadth first.
  GameObject* FindInDescendants(std::string_view name) const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const;
  template <class T>
  T* GetComponentInParent(bool include_inactive = false) const;

  int componentCount() const { return static_cast<int>(components_.size()); }
  Component* GetComponentAt(int index) const { return components_[index].get(); }

 private:
  friend class Scene;
  friend class Transform;
  friend void Destroy(GameObject* object);
  friend void Destroy(Component* component);

  GameObject(std::string name, bool rect_transform);
  Component* AttachComponent(std::unique_ptr<Component> component);
  bool LiveInScene() const { return scene_ != nullptr && activeInHierarchy(); }
  void SetSceneRecursive(Scene* scene);
  std::unique_ptr<GameObject> DetachChild(GameObject* child);
  std::unique_ptr<Component> DetachComponent(Component* component);

  std::string name_;
  std::string template_path_;
  bool active_self_ = true;
  bool destroy_pending_ = false;
  bool dead_ = false;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

// engine::Destroy asks for destruction at the end of the current frame (hooks run then,
// handles go empty).
template <class T>
void Destroy(const Ref<T>& ref) {
  if (T* target = ref.Get()) Destroy(target);
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  static_assert(!std::is_base_of_v<Transform, T>, "every object already has its transform");
  return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& component : components_) {
    if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& component : components_) {
    if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
  }
  return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool include_inactive) const {
  if (!include_inactive && !activeInHierarchy()) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (const auto& child : children_) {
    if (T* found = child->GetComponentInChildren<T>(include_inactive)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool include_inactive) const {
  std::vector<T*> found;
  if (!include_inactive && !activeInHierarchy()) return found;
  for (T* own : GetComponents<T>()) found.push_back(own);
  for (const auto& child : children_) {
    for (T* below : child->GetComponentsInChildren<T>(include_inactive)) found.push_back(below);
  }
  return found;
}

template <class T>
T* GameObject::GetComponentInParent(bool include_inactive) const {
  for (const GameObject* at = this; at != nullptr; at = at->parent()) {
    if (!include_inactive && !at->activeInHierarchy()) continue;
    if (T* found = at->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject().GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool include_inactive) const {
  return gameObject().GetComponentInChildren<T>(include_inactive);
}
template <class T>
T* Component::GetComponentInParent(bool include_inactive) const {
  return gameObject().GetComponentInParent<T>(include_inactive);
}

}  // namespace engine

// Every user of objects needs their transforms.
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
