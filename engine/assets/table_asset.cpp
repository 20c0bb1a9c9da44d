/*
 * Turns nested {"list": [...]} JSON into sheets, rows and string cells. Table, sheet and row all
 * go through ListOf, so a wrong shape is recognised the same way at each level. Only a wrong top
 * level fails the load; deeper problems are collected in one Problems object and logged together
 * once the whole table has been walked.
 */
#include "engine/assets/table_asset.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/assets/json_text.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// The value's "list" array, or nullptr when it is not an object holding one.
const nlohmann::json* ListOf(const nlohmann::json& value) {
  if (!value.is_object()) return nullptr;
  auto it = value.find("list");
  if (it == value.end() || !it->is_array()) return nullptr;
  // Points into `value`, so it is usable only while that JSON is alive and unchanged.
  return &*it;
}

// Counts every problem but keeps the text of the first alone, so a badly broken table still makes
// one log line.
struct Problems {
  int count = 0;
  std::string first;

  void Note(std::string what) {
    if (count++ == 0) first = std::move(what);
  }
};

// One cell that is not a string rejects the whole row: ["1", 5, "x"] is dropped, not shortened to
// two cells, which would put "x" in the wrong column.
std::optional<TableAsset::Row> ReadRow(const nlohmann::json& value, std::size_t sheet, std::size_t row,
                                       Problems& problems) {
  const nlohmann::json* cells = ListOf(value);
  if (cells == nullptr) {
    problems.Note(fmt::format("sheet {} row {} is not {{\"list\": [cells]}}", sheet, row));
    return std::nullopt;
  }
  TableAsset::Row out;
  out.cells.reserve(cells->size());
  for (std::size_t c = 0; c < cells->size(); ++c) {
    const nlohmann::json& cell = (*cells)[c];
    if (!cell.is_string()) {
      problems.Note(
          fmt::format("sheet {} row {} cell {} is {}, expected a string", sheet, row, c, cell.type_name()));
      return std::nullopt;
    }
    out.cells.push_back(cell.get<std::string>());
  }
  return out;
}

}  // namespace

// An empty cell gives a pointer to an empty string, which differs from the nullptr of a missing
// one. The pointer belongs to the table and must not outlive it.
const std::string* TableAsset::Cell(std::size_t sheet, std::size_t row, std::size_t cell) const {
  if (sheet >= sheets.size()) return nullptr;
  const Sheet& s = sheets[sheet];
  if (row >= s.rows.size()) return nullptr;
  const Row& r = s.rows[row];
  if (cell >= r.cells.size()) return nullptr;
  return &r.cells[cell];
}

std::shared_ptr<const TableAsset> ParseTable(const nlohmann::json& json, std::string path,
                                             std::string* error) {
  const nlohmann::json* sheets = ListOf(json);
  if (sheets == nullptr) {
    std::string why = fmt::format("expected {{\"list\": [sheets]}} at the top, got {}",
                                  json.is_object() ? "an object without it" : json.type_name());
    if (error != nullptr) {
      *error = std::move(why);
    } else {
      Log::Error("table '{}': {}", path, why);
    }
    return nullptr;
  }
  auto table = std::make_shared<TableAsset>();
  table->path = std::move(path);
  Problems problems;
  for (std::size_t s = 0; s < sheets->size(); ++s) {
    // Added before its JSON is checked, so a malformed sheet still holds its place and sheet
    // indexes match the file.
    TableAsset::Sheet& sheet = table->sheets.emplace_back();
    const nlohmann::json* rows = ListOf((*sheets)[s]);
    if (rows == nullptr) {
      problems.Note(fmt::format("sheet {} is not {{\"list\": [rows]}}", s));
      continue;
    }
    sheet.rows.reserve(rows->size());
    for (std::size_t r = 0; r < rows->size(); ++r) {
      // Rows do not hold their place: if row 3 is refused, row 4 of the file becomes rows[3].
      // Reports use the file's index.
      if (auto row = ReadRow((*rows)[r], s, r, problems)) sheet.rows.push_back(std::move(*row));
    }
  }
  if (problems.count > 0) {
    // Reads the path from the table, as the parameter was moved into it above.
    Log::Error("table '{}': {} malformed part(s) left out; first: {}", table->path, problems.count,
               problems.first);
  }
  return table;
}

std::shared_ptr<const TableAsset> ParseTableText(std::string_view text, std::string path) {
  std::string error;
  auto json = ParseJsonText(text, error);
  if (!json) {
    Log::Error("table '{}': not valid JSON: {}", path, error);
    return nullptr;
  }
  return ParseTable(*json, std::move(path));
}

}  // namespace engine
