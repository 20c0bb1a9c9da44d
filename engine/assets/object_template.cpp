/*
 * Turns template JSON into a tree of TemplateObject values and wraps it in an ObjectTemplate. Text
 * is parsed first, then a TemplateReader walks the JSON depth first, checking keys and value types
 * at each level and logging problems under the slash-joined names of the object concerned. A bad
 * value, component or child costs only itself, and reading goes on with the next one. Component
 * type names and field values are stored as written, because this stage has no registry to check
 * them against.
 */
#include "engine/assets/object_template.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <functional>

#include "engine/assets/json_text.h"
#include "engine/assets/json_values.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Counts the object itself and all its descendants: a root with two children, one of which has a
// child of its own, gives 4.
int CountObjects(const TemplateObject& object) {
  int count = 1;
  for (const TemplateObject& child : object.children) count += CountObjects(child);
  return count;
}

// Reads one template. Its methods return no error state: a refused value is logged and the member
// it was meant for keeps its default.
class TemplateReader {
 public:
  explicit TemplateReader(const std::string& path) : path_(path) {}

  // `json` must be an object; ParseTemplate checks that for the root and the child loop below for
  // the rest. `default_name` is used when "name" is absent or not a string: the last path segment
  // for the root, "GameObject" for a child.
  TemplateObject ReadObject(const nlohmann::json& json, const std::string& default_name,
                            const std::string& parent_path) {
    TemplateObject object;
    object.name = default_name;
    if (auto it = json.find("name"); it != json.end()) {
      if (it->is_string()) {
        object.name = it->get<std::string>();
      } else {
        // `where` cannot be used yet, since it is built from the name being read here, so the
        // report goes under the default name.
        Report(parent_path.empty() ? default_name : parent_path + "/" + default_name,
               fmt::format("'name' must be a string, got {}", Quote(*it)));
      }
    }
    // Built once the name is settled, so that later reports carry the real one: "Icon" under
    // "Window/Title" is reported as "Window/Title/Icon".
    const std::string where = parent_path.empty() ? object.name : parent_path + "/" + object.name;

    // Nothing below looks at keys outside this list, so without this pass a misspelt key would be
    // dropped silently. It only reports; the known keys are still read.
    for (const auto& [key, value] : json.items()) {
      static constexpr std::array<std::string_view, 6> kKeys{"name",          "active",     "transform",
                                                             "rectTransform", "components", "children"};
      if (std::find(kKeys.begin(), kKeys.end(), key) == kKeys.end()) {
        Report(where, fmt::format("unknown key '{}' (expected one of name, active, transform, rectTransform, "
                                  "components, children)",
                                  key));
      }
    }
    if (auto it = json.find("active"); it != json.end()) {
      if (it->is_boolean()) {
        object.active = it->get<bool>();
      } else {
        Report(where, fmt::format("'active' must be true or false, got {}", Quote(*it)));
      }
    }
    auto transform = json.find("transform");
    auto rect = json.find("rectTransform");
    if (transform != json.end() && rect != json.end()) {
      Report(where, "has both 'transform' and 'rectTransform'; using 'rectTransform'");
    }
    if (rect != json.end()) {
      // Must be set before ReadTransform, which uses the flag to choose the accepted keys. It
      // stays set even if the value turns out not to be an object, so the object is still built as
      // a rect.
      object.rect_transform = true;
      ReadTransform(*rect, where, "rectTransform", object);
    } else if (transform != json.end()) {
      ReadTransform(*transform, where, "transform", object);
    }
    if (auto it = json.find("components"); it != json.end()) ReadComponents(*it, where, object);
    if (auto it = json.find("children"); it != json.end()) {
      if (!it->is_array()) {
        Report(where, "'children' must be an array of objects");
      } else {
        for (std::size_t i = 0; i < it->size(); ++i) {
          const nlohmann::json& child = (*it)[i];
          // The reported index is the position in the file. A child left out takes no slot, so
          // later children move up in `object.children`.
          if (!child.is_object()) {
            Report(where, fmt::format("child {} is {}, expected an object; left out", i, child.type_name()));
            continue;
          }
          object.children.push_back(ReadObject(child, "GameObject", where));
        }
      }
    }
    return object;
  }

 private:
  void Report(const std::string& where, const std::string& what) {
    Log::Error("template '{}': object '{}': {}", path_, where, what);
  }

  // Works from two tables that pair a JSON key with a pointer to the TemplateObject member it
  // fills. Accepting another key takes a row in a table and a change to the expected-keys text at
  // the end.
  void ReadTransform(const nlohmann::json& json, const std::string& where, std::string_view key,
                     TemplateObject& object) {
    if (!json.is_object()) {
      Report(where, fmt::format("'{}' must be an object", key));
      return;
    }
    using Vec3Slot = std::optional<glm::vec3> TemplateObject::*;
    using Vec2Slot = std::optional<glm::vec2> TemplateObject::*;
    struct Slot3 {
      const char* name;
      Vec3Slot slot;
      // True for a key accepted only in a plain "transform". Inside "rectTransform" such a key
      // matches nothing and is reported as unknown.
      bool plain_only;
    };
    struct Slot2 {
      const char* name;
      Vec2Slot slot;
    };
    static const std::array<Slot3, 3> kVec3{{{"position", &TemplateObject::position, true},
                                             {"euler", &TemplateObject::euler, false},
                                             {"scale", &TemplateObject::scale, false}}};
    static const std::array<Slot2, 5> kVec2{{{"anchorMin", &TemplateObject::anchor_min},
                                             {"anchorMax", &TemplateObject::anchor_max},
                                             {"pivot", &TemplateObject::pivot},
                                             {"anchoredPosition", &TemplateObject::anchored_position},
                                             {"sizeDelta", &TemplateObject::size_delta}}};
    const bool rect = object.rect_transform;
    for (const auto& [name, value] : json.items()) {
      std::string error;
      // Set as soon as the name matches, before the value is read, so a known key with a bad value
      // is reported for its value and not a second time as unknown.
      bool known = false;
      for (const Slot3& s : kVec3) {
        if (name != s.name || (rect && s.plain_only)) continue;
        known = true;
        if (auto v = ReadVec3(value, error)) {
          // Member access binds tighter than `.*`, so this assigns to object.*(s.slot), the member
          // the table row points at.
          object.*s.slot = v;
        } else {
          Report(where, fmt::format("{}.{}: {}, got {}", key, name, error, Quote(value)));
        }
      }
      for (const Slot2& s : kVec2) {
        if (name != s.name || !rect) continue;
        known = true;
        if (auto v = ReadVec2(value, error)) {
          object.*s.slot = v;
        } else {
          Report(where, fmt::format("{}.{}: {}, got {}", key, name, error, Quote(value)));
        }
      }
      if (!known) {
        Report(where,
               fmt::format("unknown key '{}' in '{}' (expected {})", name, key,
                           rect ? "anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, euler, scale"
                                : "position, euler, scale"));
      }
    }
  }

  void ReadComponents(const nlohmann::json& json, const std::string& where, TemplateObject& object) {
    if (!json.is_array()) {
      Report(where, "'components' must be an array");
      return;
    }
    for (std::size_t i = 0; i < json.size(); ++i) {
      const nlohmann::json& entry = json[i];
      // `find` runs only on objects; other entries get their own end iterator, and the is_object
      // test in the next condition rejects them before `type` is compared or dereferenced.
      auto type = entry.is_object() ? entry.find("type") : entry.end();
      if (!entry.is_object() || type == entry.end() || !type->is_string()) {
        Report(where, fmt::format("component {} needs {{\"type\": name, ...}}; left out", i));
        continue;
      }
      TemplateObject::ComponentData component;
      component.type = type->get<std::string>();
      // From here on the component is kept whatever these keys hold: a bad "enabled" leaves it
      // enabled and bad "fields" leave it with an empty object.
      for (const auto& [key, value] : entry.items()) {
        if (key == "type") continue;
        if (key == "enabled") {
          if (value.is_boolean()) {
            component.enabled = value.get<bool>();
          } else {
            Report(where, fmt::format("{}: 'enabled' must be true or false", component.type));
          }
        } else if (key == "fields") {
          if (value.is_object()) {
            component.fields = value;
          } else {
            Report(where, fmt::format("{}: 'fields' must be an object of field values", component.type));
          }
        } else {
          Report(where,
                 fmt::format("{}: unknown key '{}' (expected type, enabled, fields)", component.type, key));
        }
      }
      object.components.push_back(std::move(component));
    }
  }

  // A reference and not a copy, so the string must outlive the reader's work. ParseTemplate moves
  // its path away only after ReadObject has returned.
  const std::string& path_;
};

// "ui/shop/Window" gives "Window"; a path without a slash comes back whole.
std::string LastSegment(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// The count is taken from the member `root_`, as the parameter has been moved from by then. This
// relies on `root_` being declared before `object_count_`, because members are initialised in
// declaration order.
ObjectTemplate::ObjectTemplate(std::string path, TemplateObject root)
    : path_(std::move(path)), root_(std::move(root)), object_count_(CountObjects(root_)) {}

// An empty object {} is accepted and gives one active object, named after the last path segment,
// with no components or children.
std::shared_ptr<const ObjectTemplate> ParseTemplate(const nlohmann::json& json, std::string path) {
  if (!json.is_object()) {
    Log::Error("template '{}': expected an object at the top, got {}", path, json.type_name());
    return nullptr;
  }
  TemplateReader reader(path);
  TemplateObject root = reader.ReadObject(json, LastSegment(path), "");
  return std::make_shared<const ObjectTemplate>(std::move(path), std::move(root));
}

std::shared_ptr<const ObjectTemplate> ParseTemplateText(std::string_view text, std::string path) {
  std::string error;
  auto json = ParseJsonText(text, error);
  if (!json) {
    Log::Error("template '{}': not valid JSON: {}", path, error);
    return nullptr;
  }
  // `path` is given away only here, since the syntax error report above still needs it.
  return ParseTemplate(*json, std::move(path));
}

}  // namespace engine
