#include "config/cfgs/table.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace {

// The "list" array of `node`, or nullptr when `node` has none.
const nlohmann::json* ListOf(const nlohmann::json& node) {
  if (!node.is_object()) return nullptr;
  auto it = node.find("list");
  if (it == node.end() || !it->is_array()) return nullptr;
  return &*it;
}

}  // namespace

std::optional<Table> Table::FromJson(const nlohmann::json& json, std::string name) {
  Table table;
  table.name = std::move(name);
  const nlohmann::json* sheets = ListOf(json);
  if (sheets == nullptr) {
    engine::Log::Error("table {}: expected an object with a \"list\" of sheets", table.name);
    return std::nullopt;
  }
  for (std::size_t s = 0; s < sheets->size(); ++s) {
    const nlohmann::json* rows = ListOf((*sheets)[s]);
    if (rows == nullptr) {
      engine::Log::Error("table {}: sheet {} is not an object with a \"list\" of rows", table.name, s);
      return std::nullopt;
    }
    Sheet& sheet = table.list.emplace_back();
    for (std::size_t r = 0; r < rows->size(); ++r) {
      const nlohmann::json* cells = ListOf((*rows)[r]);
      if (cells == nullptr) {
        engine::Log::Error("table {}: sheet {} row {} is not an object with a \"list\" of cells", table.name,
                           s, r);
        return std::nullopt;
      }
      Rows& row = sheet.list.emplace_back();
      for (std::size_t c = 0; c < cells->size(); ++c) {
        const nlohmann::json& cell = (*cells)[c];
        if (!cell.is_string()) {
          engine::Log::Error("table {}: sheet {} row {} cell {} is not a string", table.name, s, r, c);
          return std::nullopt;
        }
        row.list.push_back(cell.get<std::string>());
      }
    }
  }
  return table;
}

std::optional<Table> Table::FromText(std::string_view text, std::string name) {
  nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    engine::Log::Error("table {}: not valid JSON", name);
    return std::nullopt;
  }
  return FromJson(json, std::move(name));
}
