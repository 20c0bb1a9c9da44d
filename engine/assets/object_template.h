#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One object of a template as read from its file; the values the file leaves out keep the
// engine's defaults when the object is built.
struct TemplateObject {
  struct ComponentData {
    std::string type;
    bool enabled = true;
    nlohmann::json fields = nlohmann::json::object();  // field name -> value, converted when built
  };

  std::string name;
  bool active = true;
  bool rect_transform = false;
  // Transform ("transform") or rect transform ("rectTransform"; euler and scale apply to both).
  std::optional<glm::vec3> position;
  std::optional<glm::vec3> euler;
  std::optional<glm::vec3> scale;
  std::optional<glm::vec2> anchor_min;
  std::optional<glm::vec2> anchor_max;
  std::optional<glm::vec2> pivot;
  std::optional<glm::vec2> anchored_position;
  std::optional<glm::vec2> size_delta;
  std::vector<ComponentData> components;
  std::vector<TemplateObject> children;
};

// A parsed template: a tree of objects with their components' serialised fields. Shared by
// everyone who loads the same path; building objects from it never changes it.
class ObjectTemplate {
 public:
  ObjectTemplate(std::string path, TemplateObject root);

  const std::string& path() const { return path_; }
  const TemplateObject& root() const { return root_; }
  int objectCount() const { return object_count_; }

 private:
  std::string path_;
  TemplateObject root_;
  int object_count_ = 0;
};

// Reads a template. Only a value that is not a JSON object gives nullptr; every other problem
// is logged (naming `path` and the object) and that part is left out or defaulted.
std::shared_ptr<const ObjectTemplate> ParseTemplate(const nlohmann::json& json, std::string path);
// The same from JSON text, reporting syntax errors with `path`.
std::shared_ptr<const ObjectTemplate> ParseTemplateText(std::string_view text, std::string path);

}  // namespace engine
