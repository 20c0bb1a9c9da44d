#include "engine/assets/field_context.h"

#include "engine/core/game_object.h"

namespace engine {

FieldContext::FieldContext(const ComponentRegistry& registry, AssetStore* store, std::string template_path,
                           GameObject* template_root)
    : registry_(registry), store_(store), template_path_(std::move(template_path)), root_(template_root) {}

void FieldContext::SetObject(GameObject* object, std::string object_path) {
  object_ = object;
  object_path_ = std::move(object_path);
}

GameObject* FieldContext::FindObject(std::string_view path) const {
  GameObject* at = object_;
  if (!path.empty() && path.front() == '/') {
    at = root_;
    path.remove_prefix(1);
  }
  while (at != nullptr && !path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (segment.empty() || segment == ".") continue;
    if (segment == "..") {
      // The template's root has no parent inside the template.
      at = at == root_ ? nullptr : at->parent();
    } else {
      at = at->FindChild(segment);
    }
  }
  return at;
}

std::nullopt_t FieldContext::Fail(std::string reason) {
  failure_ = std::move(reason);
  return std::nullopt;
}

std::string FieldContext::TakeFailure() {
  std::string reason = std::move(failure_);
  failure_.clear();
  return reason.empty() ? "bad value" : reason;
}

}  // namespace engine
