/*
 * Turns JSON values from templates into C++ field values and keeps the component types that
 * templates can name. Constructing a registry installs the built-in converters; one that refuses a
 * value records the reason in the FieldContext and returns nothing. Component types arrive through
 * Add, which files one description under both its template name and its C++ type, and the two Find
 * overloads read those indexes. Global builds the shared registry on first use and adds the
 * engine's components to it.
 */
#include "engine/assets/component_registry.h"

#include <cassert>
#include <cmath>
#include <limits>

#include "engine/assets/asset_store.h"
#include "engine/assets/engine_components.h"
#include "engine/assets/json_values.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Accepts floats without a fraction, so 3.0 reads as 3 while 3.5 is refused. Values outside the
// target type fail too, such as -1 for unsigned or 2147483648 for a 32-bit int.
template <class I>
std::optional<I> ReadInteger(const nlohmann::json& value, FieldContext& context) {
  double number = 0;
  // is_number_integer is also true for unsigned values, so these are split off first; read as
  // int64, the largest would turn negative.
  if (value.is_number_integer() && value.is_number_unsigned()) {
    number = static_cast<double>(value.get<std::uint64_t>());
  } else if (value.is_number_integer()) {
    number = static_cast<double>(value.get<std::int64_t>());
  } else if (value.is_number_float() && std::trunc(value.get<double>()) == value.get<double>()) {
    number = value.get<double>();
  } else {
    return context.Fail("expected a whole number");
  }
  if (number < static_cast<double>(std::numeric_limits<I>::min()) ||
      number > static_cast<double>(std::numeric_limits<I>::max())) {
    return context.Fail("the number is out of range");
  }
  // Integers are read again from the JSON because a double is exact only up to 2^53:
  // 9007199254740993 would come back as 9007199254740992.
  if (value.is_number_integer()) return value.get<I>();
  return static_cast<I>(number);
}

// Adapts a reader that reports through a string to the converter signature, passing the string to
// the context only on failure.
template <class V>
FieldConverter<V> FromReader(std::optional<V> (*read)(const nlohmann::json&, std::string&)) {
  return [read](const nlohmann::json& value, FieldContext& context) -> std::optional<V> {
    std::string error;
    if (auto v = read(value, error)) return v;
    return context.Fail(error);
  };
}

// A path converter for one kind of store asset; null gives an empty pointer.
template <class A, class Load>
void AddAssetPath(ComponentRegistry& registry, const char* kind, Load load) {
  FieldConverter<std::shared_ptr<A>> convert =
      [kind, load](const nlohmann::json& value, FieldContext& context) -> std::optional<std::shared_ptr<A>> {
    // The outer optional tells success from failure, so an empty pointer inside it still counts as
    // converted and is stored in the field.
    if (value.is_null()) return std::shared_ptr<A>();
    if (!value.is_string())
      return context.Fail(fmt::format("expected the resource path of a {}, or null", kind));
    if (context.store() == nullptr)
      return context.Fail(fmt::format("no asset store to load {} paths from", kind));
    std::string error;
    // Handing the loader an error string brings the reason back here, where kind and path are put
    // before it, instead of into the log.
    std::shared_ptr<A> asset = load(*context.store(), value.get<std::string>(), error);
    if (!asset) return context.Fail(fmt::format("{} '{}': {}", kind, value.get<std::string>(), error));
    return asset;
  };
  registry.AddConverter<std::shared_ptr<A>>(convert);
  // Converters are found by exact C++ type, so a pointer to const needs its own entry. If A is
  // const already, the first entry covers it.
  if constexpr (!std::is_const_v<A>) {
    registry.AddConverter<std::shared_ptr<const A>>(
        [convert](const nlohmann::json& value,
                  FieldContext& context) -> std::optional<std::shared_ptr<const A>> {
          auto asset = convert(value, context);
          // The inner converter has already recorded the reason, so nothing is added here.
          if (!asset) return std::nullopt;
          return std::shared_ptr<const A>(std::move(*asset));
        });
  }
}

void AddBuiltInConverters(ComponentRegistry& registry) {
  registry.AddConverter<bool>([](const nlohmann::json& value, FieldContext& context) -> std::optional<bool> {
    if (!value.is_boolean()) return context.Fail("expected true or false");
    return value.get<bool>();
  });
  registry.AddConverter<int>(ReadInteger<int>);
  registry.AddConverter<unsigned>(ReadInteger<unsigned>);
  registry.AddConverter<std::int64_t>(ReadInteger<std::int64_t>);
  registry.AddConverter<std::uint64_t>(ReadInteger<std::uint64_t>);
  registry.AddConverter<float>(FromReader<float>(ReadFloat));
  registry.AddConverter<double>(
      [](const nlohmann::json& value, FieldContext& context) -> std::optional<double> {
        if (!value.is_number()) return context.Fail("expected a number");
        return value.get<double>();
      });
  registry.AddConverter<std::string>(
      [](const nlohmann::json& value, FieldContext& context) -> std::optional<std::string> {
        if (!value.is_string()) return context.Fail("expected a string");
        return value.get<std::string>();
      });
  // The raw value passes through unchecked, null included, leaving its meaning to the component.
  registry.AddConverter<nlohmann::json>(
      [](const nlohmann::json& value, FieldContext&) -> std::optional<nlohmann::json> { return value; });
  registry.AddConverter<Color>(FromReader<Color>(ReadColor));
  registry.AddConverter<glm::vec2>(FromReader<glm::vec2>(ReadVec2));
  registry.AddConverter<glm::vec3>(FromReader<glm::vec3>(ReadVec3));
  registry.AddConverter<glm::vec4>(FromReader<glm::vec4>(ReadVec4));

  AddAssetPath<Sprite>(registry, "sprite",
                       [](AssetStore& store, const std::string& path, std::string& error) {
                         return store.LoadSprite(path, &error);
                       });
  AddAssetPath<Texture>(registry, "texture",
                        [](AssetStore& store, const std::string& path, std::string& error) {
                          return store.LoadTexture(path, &error);
                        });
  AddAssetPath<AudioClip>(registry, "audio clip",
                          [](AssetStore& store, const std::string& path, std::string& error) {
                            return store.LoadClip(path, &error);
                          });
  AddAssetPath<Font>(registry, "font", [](AssetStore& store, const std::string& path, std::string& error) {
    return store.LoadFont(path, &error);
  });
  AddAssetPath<const ObjectTemplate>(registry, "template",
                                     [](AssetStore& store, const std::string& path, std::string& error) {
                                       return store.LoadTemplate(path, &error);
                                     });
}

}  // namespace

// Numbers are handed out in order of first use and shared by all registries. A registry's
// converter vector can therefore have empty entries, for which FindConverter gives null.
std::size_t detail::NextTypeSlot() {
  static std::size_t next = 0;
  return next++;
}

// The result points into fields_, so an AddField that grows the vector would leave it dangling.
const FieldInfo* ComponentTypeInfo::FindField(std::string_view name) const {
  for (const FieldInfo& field : fields_) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

// A replacement keeps the old position: with speed and color inherited, describing speed again
// leaves it first, with the new apply.
void ComponentTypeInfo::AddField(FieldInfo field) {
  for (FieldInfo& existing : fields_) {
    if (existing.name == field.name) {
      existing = std::move(field);
      return;
    }
  }
  fields_.push_back(std::move(field));
}

ComponentRegistry::ComponentRegistry() { AddBuiltInConverters(*this); }

ComponentRegistry& ComponentRegistry::Global() {
  // The registry is never deleted, so it stays usable while other statics are destroyed at exit.
  // RegisterEngineComponents must use its argument, since calling Global() there would re-enter
  // this initialisation.
  static ComponentRegistry* global = [] {
    auto* registry = new ComponentRegistry();
    RegisterEngineComponents(*registry);
    return registry;
  }();
  return *global;
}

// Takes ownership, so a refused type is destroyed on return. Asserts stop a debug build; with
// NDEBUG the error is logged and the registry stays unchanged.
void ComponentRegistry::Add(std::unique_ptr<ComponentTypeInfo> type) {
  assert(!type->name().empty() && "a component type's Describe must give it a Name");
  if (type->name().empty()) {
    Log::Error("component type {} has no name: its Describe must call Name(...)", type->type().name());
    return;
  }
  // Register returns early for a C++ type already filed, so a name found here belongs to a
  // different type.
  auto taken = by_name_.find(type->name());
  if (taken != by_name_.end()) {
    assert(false && "two component types registered under one name");
    Log::Error("component type name '{}' is already taken by another type; the second one is not registered",
               type->name());
    return;
  }
  // Both indexes are filled before the move empties type. Their raw pointers survive growth of
  // types_, since only the unique_ptrs are relocated.
  by_name_[type->name()] = type.get();
  by_type_[type->type()] = type.get();
  types_.push_back(std::move(type));
}

const ComponentTypeInfo* ComponentRegistry::Find(std::string_view name) const {
  auto it = by_name_.find(std::string(name));
  return it == by_name_.end() ? nullptr : it->second;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::type_index type) const {
  auto it = by_type_.find(type);
  return it == by_type_.end() ? nullptr : it->second;
}

// ConvertRef uses this to say which component a referenced object lacks. A registered name wins
// over the fixed ones for the two transforms.
std::string ComponentRegistry::DescribeType(std::type_index type) const {
  if (const ComponentTypeInfo* info = Find(type)) return info->name();
  if (type == std::type_index(typeid(Transform))) return "Transform";
  if (type == std::type_index(typeid(RectTransform))) return "RectTransform";
  return "component of the field's type";
}

}  // namespace engine
