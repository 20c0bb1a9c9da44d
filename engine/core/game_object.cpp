/*
 * Implements the object tree: an object owns its children and components, while the pointers to
 * parent and scene are plain back references. Top-level objects of a scene hang under a root
 * object that parent() hides, so internal walks use parent_ and public ones parent(). Operations
 * that can change whether an object is live compare its state before and after, and call the
 * scene's Activate or Deactivate on a difference. Destruction is handed to the scene for objects
 * inside one and happens at once in detached trees.
 */
#include "engine/core/game_object.h"

#include <algorithm>
#include <cassert>
#include <deque>

#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace engine {

std::unique_ptr<GameObject> GameObject::Create(std::string name, bool rect_transform) {
  return std::unique_ptr<GameObject>(new GameObject(std::move(name), rect_transform));
}

GameObject::GameObject(std::string name, bool rect_transform) : name_(std::move(name)) {
  std::unique_ptr<Transform> transform;
  if (rect_transform) {
    transform = std::make_unique<RectTransform>();
  } else {
    transform = std::make_unique<Transform>();
  }
  transform->game_object_ = this;
  transform_ = transform.get();
  // The transform goes in first, so the destructor, which pops from the back, destroys it last,
  // after the components that may use it.
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
  // Children first, then components in reverse, so nothing outlives what it hangs on.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

bool GameObject::activeInHierarchy() const {
  // Follows parent_ rather than parent(), so the scene's hidden root counts as well.
  for (const GameObject* at = this; at != nullptr; at = at->parent_) {
    if (!at->active_self_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (active_self_ == active) return;
  // Under an inactive parent both samples are false, so the flag changes without running hooks.
  bool was_live = LiveInScene();
  active_self_ = active;
  bool now_live = LiveInScene();
  if (!was_live && now_live) scene_->Activate(this);
  if (was_live && !now_live) scene_->Deactivate(this);
}

RectTransform* GameObject::rectTransform() const { return dynamic_cast<RectTransform*>(transform_); }

std::string GameObject::TemplatePlace() const {
  std::string path = name_;
  const GameObject* at = this;
  // Climbs to the nearest object that carries a template path, itself included. For Label under
  // Panel under Menu, with the path "ui/menu" on Menu, the result is template 'ui/menu': object
  // 'Menu/Panel/Label'. If none carries one, the path starts at the top-level object.
  while (at->template_path_.empty() && at->parent() != nullptr) {
    at = at->parent();
    path = at->name_ + "/" + path;
  }
  if (at->template_path_.empty()) return "object '" + path + "'";
  return "template '" + at->template_path_ + "': object '" + path + "'";
}

GameObject* GameObject::parent() const {
  if (parent_ != nullptr && scene_ != nullptr && parent_ == scene_->root_.get()) return nullptr;
  return parent_;
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index].get();
}

GameObject* GameObject::CreateChild(std::string name, bool rect_transform) {
  return AddChild(Create(std::move(name), rect_transform), false);
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child, bool world_position_stays) {
  assert(child && child->parent_ == nullptr && child->scene_ == nullptr && "AddChild takes a detached tree");
  // World values depend on the parent chain, so they are read before the child is linked.
  glm::vec3 world_position = child->transform().position();
  glm::quat world_rotation = child->transform().rotation();
  glm::vec3 world_scale = child->transform().lossyScale();
  GameObject* raw = child.get();
  raw->parent_ = this;
  children_.push_back(std::move(child));
  if (world_position_stays) {
    raw->transform().SetPosition(world_position);
    raw->transform().SetRotation(world_rotation);
    // The parent's scale is divided out per axis: world scale 2 under a parent of scale 4 becomes
    // local 0.5.
    raw->transform().SetLocalScale(world_scale / transform().lossyScale());
  }
  // Even with unchanged local values the new parent gives the child another world placement.
  raw->transform().MarkChanged();
  if (scene_ != nullptr) {
    // The whole subtree must know its scene before Activate, because hooks reach the scene through
    // their object.
    raw->SetSceneRecursive(scene_);
    if (raw->LiveInScene()) scene_->Activate(raw);
  }
  return raw;
}

void GameObject::SetParent(GameObject* parent, bool world_position_stays) {
  GameObject* target = parent;
  if (target == nullptr) {
    assert(scene_ != nullptr && "a detached object has no scene to become a root of");
    target = scene_->root_.get();
  }
  if (target == parent_) return;
  assert(parent_ != nullptr &&
         "SetParent moves owned objects; use AddChild or Scene::Adopt for a detached tree");
  assert(target->scene_ == scene_ && "SetParent cannot move an object between scenes");
  // Such a move would make the object part of its own subtree, cut off from the scene with nothing
  // above it as owner.
  if (target == this || target->IsChildOf(this)) {
    Log::Error("'{}' cannot become a child of its own descendant '{}'", name_, target->name_);
    return;
  }
  glm::vec3 world_position = transform().position();
  glm::quat world_rotation = transform().rotation();
  glm::vec3 world_scale = transform().lossyScale();
  // Taken before the move: going from an inactive parent to an active one activates the tree,
  // while a move between two active parents runs no activation hooks.
  bool was_live = LiveInScene();

  // This local holds the ownership between the two child lists; dropping it would delete the
  // object being moved.
  std::unique_ptr<GameObject> self = parent_->DetachChild(this);
  parent_ = target;
  target->children_.push_back(std::move(self));

  if (world_position_stays) {
    transform().SetPosition(world_position);
    transform().SetRotation(world_rotation);
    glm::vec3 parent_scale = target->transform().lossyScale();
    transform().SetLocalScale(world_scale / parent_scale);
  }
  transform().MarkChanged();
  bool now_live = LiveInScene();
  if (!was_live && now_live) scene_->Activate(this);
  if (was_live && !now_live) scene_->Deactivate(this);
}

int GameObject::GetSiblingIndex() const {
  if (parent_ == nullptr) return 0;
  const auto& siblings = parent_->children_;
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  int from = GetSiblingIndex();
  // The index is the final position, counted after removal: in A B C D, moving A to 2 leaves B C
  // D, then inserts to give B C A D. Out-of-range values go to the nearest end.
  int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from == to) return;
  std::unique_ptr<GameObject> self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + to, std::move(self));
}

void GameObject::SetAsLastSibling() {
  if (parent_ != nullptr) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  // Starts at the parent, so an object is not a child of itself.
  for (const GameObject* at = parent_; at != nullptr; at = at->parent_) {
    if (at == ancestor) return true;
  }
  return false;
}

GameObject* GameObject::FindChild(std::string_view name) const {
  // Looks at direct children, inactive ones too; among equal names the first sibling wins.
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
  }
  return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at != nullptr) {
    std::size_t slash = path.find('/');
    std::string_view piece = path.substr(0, slash);
    // Empty pieces are skipped, so "/Panel//Label" finds the same object as "Panel/Label", and an
    // empty path returns this object. There is no backtracking: with two children named Panel, the
    // search goes on in the first alone.
    if (!piece.empty()) at = at->FindChild(piece);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at);
}

GameObject* GameObject::FindInDescendants(std::string_view name) const {
  // The queue makes this breadth-first, so a match nearer to this object wins over a deeper one;
  // the object itself is not tested.
  std::deque<const GameObject*> queue;
  for (const auto& child : children_) queue.push_back(child.get());
  while (!queue.empty()) {
    const GameObject* at = queue.front();
    queue.pop_front();
    if (at->name_ == name) return const_cast<GameObject*>(at);
    for (const auto& child : at->children_) queue.push_back(child.get());
  }
  return nullptr;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
  component->game_object_ = this;
  Component* raw = component.get();
  components_.push_back(std::move(component));
  if (LiveInScene()) {
    scene_->Wake(raw);
    // The state is read again after Wake, since a hook run there may disable the component or
    // deactivate its object.
    if (raw->enabled_ && !raw->dead_ && raw->game_object_->LiveInScene()) scene_->EnableHook(raw);
  }
  return raw;
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (const auto& child : children_) child->SetSceneRecursive(scene);
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
  assert(it != children_.end());
  // The child's parent_ still points here afterwards; the caller must overwrite it or let the
  // child die.
  std::unique_ptr<GameObject> owned = std::move(*it);
  children_.erase(it);
  return owned;
}

std::unique_ptr<Component> GameObject::DetachComponent(Component* component) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [&](const auto& c) { return c.get() == component; });
  assert(it != components_.end());
  std::unique_ptr<Component> owned = std::move(*it);
  components_.erase(it);
  return owned;
}

void Destroy(GameObject* object) {
  // A repeated request is ignored, so an object is not queued twice.
  if (object == nullptr || object->destroy_pending_ || object->dead_) return;
  if (object->scene_ != nullptr) {
    object->scene_->RequestDestroy(object);
    return;
  }
  // Detached trees never ran hooks: a detached child goes at once.
  assert(object->parent_ != nullptr && "a detached root is owned by its unique_ptr: reset that instead");
  // The returned owner is discarded, which deletes the object and its subtree in this statement.
  if (object->parent_ != nullptr) object->parent_->DetachChild(object);
}

void Destroy(Component* component) {
  if (component == nullptr || component->destroy_pending_ || component->dead_) return;
  // The object keeps a plain pointer to its transform, which would dangle if the transform went
  // alone.
  if (dynamic_cast<Transform*>(component) != nullptr) {
    Log::Error("the transform of '{}' cannot be destroyed on its own; destroy the object", component->name());
    return;
  }
  GameObject& owner = component->gameObject();
  if (owner.scene_ != nullptr) {
    owner.scene_->RequestDestroy(component);
    return;
  }
  // Deletes the component here, so the caller's pointer is invalid on return.
  owner.DetachComponent(component);
}

}  // namespace engine
