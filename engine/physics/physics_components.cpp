/*
 * Binds the property names found in templates to setters on the colliders, the rigid body and the
 * physics raycaster. Each Describe fills in a type description, and RegisterPhysicsComponents
 * hands the types to the registry. The concrete colliders take in the shared collider properties
 * through Inherit, so a property added there reaches them all. Most values go straight to a
 * setter. Where a setter needs more than the converted value, a Custom handler does the conversion
 * and returns false if it fails.
 */
#include "engine/physics/physics_components.h"

#include "engine/assets/component_registry.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/hulls_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_raycaster.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_description.h"

namespace engine {

// Gives no Name and is not registered below: this description is used only through
// Inherit<Collider>() in the concrete colliders.
void Collider::Describe(ComponentType<Collider>& type) {
  type.Property("center", &Collider::SetCenter)
      .Property("friction", &Collider::SetFriction)
      .Property("restitution", &Collider::SetRestitution)
      .Property("rollingFriction", &Collider::SetRollingFriction)
      .Property("raycastTarget", &Collider::SetRaycastTarget);
}

void BoxCollider::Describe(ComponentType<BoxCollider>& type) {
  type.Name("BoxCollider").Inherit<Collider>().Property("size", &BoxCollider::SetSize);
}

void SphereCollider::Describe(ComponentType<SphereCollider>& type) {
  type.Name("SphereCollider").Inherit<Collider>().Property("radius", &SphereCollider::SetRadius);
}

void CapsuleCollider::Describe(ComponentType<CapsuleCollider>& type) {
  type.Name("CapsuleCollider")
      .Inherit<Collider>()
      .Property("radius", &CapsuleCollider::SetRadius)
      .Property("height", &CapsuleCollider::SetHeight)
      .Property("direction", &CapsuleCollider::SetDirection);
}

void MeshCollider::Describe(ComponentType<MeshCollider>& type) {
  type.Name("MeshCollider")
      .Inherit<Collider>()
      .Property("maxPoints", &MeshCollider::SetMaxPoints)
      .Property("points", &MeshCollider::SetPoints)
      .Custom("mesh", [](MeshCollider& collider, const nlohmann::json& value, FieldContext& context) {
        // A failed conversion returns before SetMesh, so the collider keeps the mesh it had.
        std::optional<MeshDescription> d = context.registry().Convert<MeshDescription>(value, context);
        if (!d) return false;
        collider.SetMesh(SharedMesh(*d));
        return true;
      });
}

void HullsCollider::Describe(ComponentType<HullsCollider>& type) {
  type.Name("HullsCollider")
      .Inherit<Collider>()
      .Property("maxPoints", &HullsCollider::SetMaxPoints)
      .Property("hulls", &HullsCollider::SetHulls);
}

void RigidBody::Describe(ComponentType<RigidBody>& type) {
  type.Name("RigidBody")
      .Property("mass", &RigidBody::SetMass)
      .Property("drag", &RigidBody::SetDrag)
      .Property("angularDrag", &RigidBody::SetAngularDrag)
      .Property("isKinematic", &RigidBody::SetKinematic)
      .Property("useGravity", &RigidBody::SetUseGravity)
      .Custom("sleepThreshold",
              [](RigidBody& body, const nlohmann::json& value, FieldContext& context) {
                std::optional<float> v = context.registry().Convert<float>(value, context);
                // The setter takes both thresholds at once, so the current angular one is passed
                // back unchanged. The two keys can therefore come in either order or alone: with
                // thresholds (0.8, 1.0), a sleepThreshold of 0.3 gives (0.3, 1.0).
                if (v) body.SetSleepThresholds(*v, body.angularSleepThreshold());
                return v.has_value();
              })
      .Custom("angularSleepThreshold",
              [](RigidBody& body, const nlohmann::json& value, FieldContext& context) {
                std::optional<float> v = context.registry().Convert<float>(value, context);
                if (v) body.SetSleepThresholds(body.sleepThreshold(), *v);
                return v.has_value();
              });
}

void PhysicsRaycaster::Describe(ComponentType<PhysicsRaycaster>& type) { type.Name("PhysicsRaycaster"); }

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  // These strings are the spellings a template can use for a capsule axis; a new Axis value needs
  // an entry here as well.
  registry.AddEnum<CapsuleCollider::Axis>(
      {{"x", CapsuleCollider::Axis::kX}, {"y", CapsuleCollider::Axis::kY}, {"z", CapsuleCollider::Axis::kZ}});
  // A component with a Describe of its own still has to be listed here to reach the registry.
  registry.Register<BoxCollider>();
  registry.Register<SphereCollider>();
  registry.Register<CapsuleCollider>();
  registry.Register<MeshCollider>();
  registry.Register<HullsCollider>();
  registry.Register<RigidBody>();
  registry.Register<PhysicsRaycaster>();
}

}  // namespace engine
