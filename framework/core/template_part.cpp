#include "framework/core/template_part.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "framework/core/type_name.h"

namespace qoro::part_detail {

namespace {

std::string PartName(std::string_view path) {
  return path.empty() ? std::string("its own object") : "child \"" + std::string(path) + "\"";
}

}  // namespace

void Missing(const engine::Component& reader, std::string_view path, const std::type_info& part) {
  const std::string what = ShortTypeName(part);
  const std::string needs = !path.empty() && reader.gameObject().Find(path) == nullptr
                                ? fmt::format("a child \"{}\" with a {}", path, what)
                                : fmt::format("a {} on {}", what, PartName(path));
  engine::Log::Error("{}: {} needs {}; it stays inert", reader.gameObject().TemplatePlace(),
                     ShortTypeName(typeid(reader)), needs);
}

void Wrong(const engine::Component& reader, std::string_view path, const std::type_info& part) {
  engine::Log::Error("{}: {} expects a {} on {}; left out", reader.gameObject().TemplatePlace(),
                     ShortTypeName(typeid(reader)), ShortTypeName(part), PartName(path));
}

}  // namespace qoro::part_detail
