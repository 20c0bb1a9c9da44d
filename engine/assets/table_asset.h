#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

// A table asset: sheets of rows of cell strings. On disk it is JSON of exactly this shape:
//   {"list": [ {"list": [ {"list": ["1", "3,5,", "120"]}, ... ]}, ... ]}
// (table -> sheets -> rows -> cells).
struct TableAsset {
  struct Row {
    std::vector<std::string> cells;
  };
  struct Sheet {
    std::vector<Row> rows;
  };

  std::string path;
  std::vector<Sheet> sheets;

  // The cell, or nullptr when the table has no such sheet, row or cell.
  const std::string* Cell(std::size_t sheet, std::size_t row, std::size_t cell) const;
};

// Reads a table from parsed JSON. A value that is not a table at all gives nullptr and says why
// in `error` (or the log when `error` is nullptr). Malformed sheets are kept empty and malformed
// rows are left out, with one logged error naming `path` and the first bad place.
std::shared_ptr<const TableAsset> ParseTable(const nlohmann::json& json, std::string path,
                                             std::string* error = nullptr);
// The same from JSON text, reporting syntax errors with `path`.
std::shared_ptr<const TableAsset> ParseTableText(std::string_view text, std::string path);

}  // namespace engine
