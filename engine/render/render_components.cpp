/*
 * Teaches the component registry how to build the render components from JSON template values.
 * Each `Describe` ties the keys a template may use to a setter or a member, and the two readers
 * turn JSON into the mesh description and material that `MeshFilter` and `MeshRenderer` take.
 * `RegisterRenderComponents` hands all of this to the registry. A reader reports bad input through
 * the `FieldContext` and yields no value, so a half-read material is never returned.
 */
#include "engine/render/render_components.h"

#include <fmt/format.h>

#include "engine/assets/component_registry.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_description.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"

namespace engine {

namespace {

std::optional<MeshDescription> ReadMesh(const nlohmann::json& value, FieldContext& context) {
  // The template builder logs the failure with the template and object it is in.
  std::string error;
  if (std::optional<MeshDescription> d = ReadMeshDescription(value, error)) return d;
  return context.Fail(error);
}

// Starts from a default `Material` and overwrites just the keys present, so an empty object gives
// the defaults. The first bad value or unknown key ends the read.
std::optional<Material> ReadMaterial(const nlohmann::json& value, FieldContext& context) {
  if (!value.is_object()) return context.Fail("expected a material object");
  Material material;
  for (const auto& entry : value.items()) {
    // Plain names rather than a structured binding: lambdas may not capture those before clang 16.
    const std::string& key = entry.key();
    const nlohmann::json& item = entry.value();
    // Converts `item` to whatever type the target member has, through the registry's own
    // converters. `out` is written only when the conversion succeeds.
    auto read = [&](auto& out) {
      using V = std::remove_reference_t<decltype(out)>;
      std::optional<V> converted = context.registry().Convert<V>(item, context);
      if (!converted) {
        // Takes the nested converter's message and fails again with the key in front, so "expected
        // a number" under `shininess` becomes "shininess: expected a number".
        context.Fail(fmt::format("{}: {}", key, context.TakeFailure()));
        return false;
      }
      out = std::move(*converted);
      return true;
    };
    bool ok = true;
    if (key == "color") {
      ok = read(material.color);
    } else if (key == "texture") {
      ok = read(material.texture);
      // The path is kept beside the converted texture only when the JSON value is a string; any
      // other accepted form leaves `texture_path` at its default.
      if (ok && item.is_string()) material.texture_path = item.get<std::string>();
    } else if (key == "ambient") {
      ok = read(material.ambient);
    } else if (key == "diffuse") {
      ok = read(material.diffuse);
    } else if (key == "specular") {
      ok = read(material.specular);
    } else if (key == "shininess") {
      ok = read(material.shininess);
    } else if (key == "unlit") {
      ok = read(material.unlit);
    } else {
      // Unknown keys are an error rather than ignored, so a misspelt key shows up. A new material
      // member needs its own branch above.
      return context.Fail("unknown material key '" + key + "'");
    }
    if (!ok) return std::nullopt;
  }
  return material;
}

}  // namespace

// `Property` entries go through a setter, while `Field` entries name the member itself, so no
// setter code runs for the clip planes and depth.
void Camera::Describe(ComponentType<Camera>& type) {
  type.Name("Camera")
      .Property("orthographic", &Camera::SetOrthographic)
      .Property("orthographicSize", &Camera::SetOrthographicSize)
      .Property("fieldOfView", &Camera::SetFieldOfView)
      .Field("nearClipPlane", &Camera::near_)
      .Field("farClipPlane", &Camera::far_)
      .Property("clearFlags", &Camera::SetClearFlags)
      .Property("backgroundColor", &Camera::SetBackgroundColor)
      .Field("depth", &Camera::depth_)
      .Property("cullingMask", &Camera::SetCullingMask)
      .Property("main", &Camera::SetMain)
      .Property("overUi", &Camera::SetOverUi);
}

void Light::Describe(ComponentType<Light>& type) {
  type.Name("Light")
      .Property("color", &Light::SetColor)
      .Property("intensity", &Light::SetIntensity)
      .Property("ambient", &Light::SetAmbient)
      .Property("ground", &Light::SetGround)
      .Property("fill", &Light::SetFill)
      .Property("rim", &Light::SetRim)
      .Property("shadows", &Light::SetShadows);
}

void MeshFilter::Describe(ComponentType<MeshFilter>& type) {
  type.Name("MeshFilter").Property("mesh", &MeshFilter::SetDescription);
}

void MeshRenderer::Describe(ComponentType<MeshRenderer>& type) {
  type.Name("MeshRenderer")
      .Field("material", &MeshRenderer::material_)
      .Property("layer", &MeshRenderer::SetLayer);
}

void Outline::Describe(ComponentType<Outline>& type) {
  type.Name("Outline").Property("color", &Outline::SetColor).Property("width", &Outline::SetWidth);
}

void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.AddConverter<MeshDescription>(ReadMesh);
  registry.AddConverter<Material>(ReadMaterial);
  // These strings are the spellings a template's `clearFlags` can use; renaming one breaks the
  // templates that contain it.
  registry.AddEnum<Camera::ClearFlags>({{"solidColor", Camera::ClearFlags::kSolidColor},
                                        {"depth", Camera::ClearFlags::kDepth},
                                        {"nothing", Camera::ClearFlags::kNothing}});
  registry.Register<Camera>();
  registry.Register<Light>();
  registry.Register<MeshFilter>();
  registry.Register<MeshRenderer>();
  registry.Register<Outline>();
}

}  // namespace engine
