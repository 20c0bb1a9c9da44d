/*
 * Gives toolkit components their rect transform and logs parts that are missing or of the wrong
 * kind. MissingPart makes the component inert and reports once; WrongPart logs on each call and
 * leaves that state alone.
 */
#include "compui/qo_node_ui.h"

#include <fmt/format.h>

#include <cassert>

#include "engine/core/log.h"

namespace qoro::compui {

namespace {

// An empty name stands for the component's own object.
std::string PartName(std::string_view child) {
  return child.empty() ? std::string("its own object") : "child \"" + std::string(child) + "\"";
}

}  // namespace

engine::RectTransform& QoNodeUI::transform() const {
  engine::RectTransform* rect = gameObject().rectTransform();
  // A precondition for callers: builds with NDEBUG drop this check.
  assert(rect != nullptr && "toolkit components belong on UI objects (with a rect transform)");
  return *rect;
}

void QoNodeUI::MissingPart(std::string_view child, std::string_view what) {
  // The first missing part says it all; the component is inert from here on.
  if (_inert) return;
  _inert = true;
  // The message asks for the child itself if it is absent, otherwise for the part on the existing
  // object.
  const std::string needs = !child.empty() && gameObject().FindChild(child) == nullptr
                                ? fmt::format("a child \"{}\" with a {}", child, what)
                                : fmt::format("a {} on {}", what, PartName(child));
  engine::Log::Error("{}: {} needs {}; it stays inert", gameObject().TemplatePlace(),
                     ::qoro::ShortTypeName(typeid(*this)), needs);
}

void QoNodeUI::WrongPart(std::string_view child, std::string_view what) const {
  engine::Log::Error("{}: {} expects a {} on {}; left out", gameObject().TemplatePlace(),
                     ::qoro::ShortTypeName(typeid(*this)), what, PartName(child));
}

}  // namespace qoro::compui
