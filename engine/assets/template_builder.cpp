/*
 * Builds live objects from a parsed template in three passes whose order matters. Make creates the
 * whole tree, places the transforms, attaches the components and records both in flat lists;
 * ApplyFields then walks the component list to set field values, and ApplyFlags finally switches
 * off what the template disables. Because creation is finished first, the FieldContext is given
 * the root of a complete tree. An unknown component type or a refused field is logged and passed
 * over, and the root is still returned.
 */
#include "engine/assets/template_builder.h"

#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/assets/field_context.h"
#include "engine/assets/json_values.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

namespace {

// A component waiting for its fields and flags. The pointers own nothing, so the object tree and
// the template must stay alive until the last pass.
struct PendingComponent {
  Component* component;
  const ComponentTypeInfo* type;
  const TemplateObject::ComponentData* data;
  // An index and not a pointer, because `objects_` may reallocate as Make adds further objects.
  std::size_t object_index;
};

struct PendingObject {
  GameObject* object;
  const TemplateObject* data;
  std::string path;
};

class Builder {
 public:
  Builder(const ObjectTemplate& object_template, const ComponentRegistry& registry)
      : template_(object_template), registry_(registry) {}

  // Only the root comes back as an owning pointer. With a parent, the object is made through
  // CreateChild and the result is null, which the recursive call ignores.
  std::unique_ptr<GameObject> Make(const TemplateObject& data, GameObject* parent,
                                   const std::string& parent_path) {
    std::unique_ptr<GameObject> made;
    GameObject* object;
    if (parent == nullptr) {
      made = GameObject::Create(data.name, data.rect_transform);
      object = made.get();
    } else {
      object = parent->CreateChild(data.name, data.rect_transform);
    }
    const std::string path = parent_path.empty() ? data.name : parent_path + "/" + data.name;
    // Recorded before the children are made, so parents precede their children and the root is
    // entry 0.
    objects_.push_back({object, &data, path});
    const std::size_t index = objects_.size() - 1;
    PlaceTransform(*object, data);
    for (const TemplateObject::ComponentData& component : data.components) {
      const ComponentTypeInfo* type = registry_.Find(component.type);
      if (type == nullptr) {
        Report(path, fmt::format("unknown component type '{}'; left out", component.type));
        continue;
      }
      components_.push_back({type->AddTo(*object), type, &component, index});
    }
    for (const TemplateObject& child : data.children) Make(child, object, path);
    return made;
  }

  void ApplyFields(FieldContext& context) {
    for (const PendingComponent& pending : components_) {
      const std::string& path = objects_[pending.object_index].path;
      // The context is shared by all components, so it has to be pointed at the owning object
      // before any field of this one is applied.
      context.SetObject(objects_[pending.object_index].object, path);
      // This loop only reports names the type lacks. The loop that sets values goes by the
      // declared fields and would never notice them.
      for (const auto& [name, value] : pending.data->fields.items()) {
        if (pending.type->FindField(name) == nullptr) {
          Report(path, fmt::format("{} has no field '{}'", pending.type->name(), name));
        }
      }
      // Declaration order: a setter may rely on an earlier field.
      for (const FieldInfo& field : pending.type->fields()) {
        auto value = pending.data->fields.find(field.name);
        // A field the template leaves out is not applied at all and keeps the value the component
        // was created with.
        if (value == pending.data->fields.end()) continue;
        if (!field.apply(*pending.component, *value, context)) {
          Report(path, fmt::format("{}.{}: {}; got {}", pending.type->name(), field.name,
                                   context.TakeFailure(), Quote(*value)));
        }
      }
    }
  }

  // Flags last, so nothing is switched off before its fields are set.
  void ApplyFlags() {
    // Only false values are acted on; components and objects marked true are left as they were
    // created.
    for (const PendingComponent& pending : components_) {
      if (!pending.data->enabled) pending.component->SetEnabled(false);
    }
    for (const PendingObject& object : objects_) {
      if (!object.data->active) object.object->SetActive(false);
    }
  }

 private:
  void PlaceTransform(GameObject& object, const TemplateObject& data) {
    Transform& transform = object.transform();
    // `position` is not looked at for a rect object; the reader does not accept that key in
    // "rectTransform".
    if (data.rect_transform) {
      if (RectTransform* rect = object.rectTransform()) {
        if (data.anchor_min) rect->SetAnchorMin(*data.anchor_min);
        if (data.anchor_max) rect->SetAnchorMax(*data.anchor_max);
        if (data.pivot) rect->SetPivot(*data.pivot);
        if (data.size_delta) rect->SetSizeDelta(*data.size_delta);
        if (data.anchored_position) rect->SetAnchoredPosition(*data.anchored_position);
      }
    } else if (data.position) {
      transform.SetLocalPosition(*data.position);
    }
    if (data.euler) transform.SetLocalEulerAngles(*data.euler);
    if (data.scale) transform.SetLocalScale(*data.scale);
  }

  void Report(const std::string& object_path, const std::string& what) const {
    Log::Error("template '{}': object '{}': {}", template_.path(), object_path, what);
  }

  const ObjectTemplate& template_;
  const ComponentRegistry& registry_;
  std::vector<PendingObject> objects_;
  std::vector<PendingComponent> components_;
};

}  // namespace

std::unique_ptr<GameObject> BuildTemplate(const ObjectTemplate& object_template,
                                          const ComponentRegistry& registry, AssetStore* store) {
  Builder builder(object_template, registry);
  // The empty parent path makes the root's reported path just its name.
  std::unique_ptr<GameObject> root = builder.Make(object_template.root(), nullptr, "");
  root->SetTemplatePath(object_template.path());
  // The context gets a plain pointer to the root, which this function still owns while the fields
  // are applied.
  FieldContext context(registry, store, object_template.path(), root.get());
  builder.ApplyFields(context);
  builder.ApplyFlags();
  return root;
}

GameObject* InstantiateTemplate(const ObjectTemplate& object_template, Scene& scene, GameObject* parent,
                                const ComponentRegistry& registry, AssetStore* store) {
  // The build runs to its end before Adopt is called, so the scene receives a tree whose fields
  // and flags are already set.
  return scene.Adopt(BuildTemplate(object_template, registry, store), parent, false);
}

}  // namespace engine
