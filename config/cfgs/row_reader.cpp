/*
 * Converts the cells of one row for the table parsers and logs tables, rows and cells that cannot
 * be used. The failed_ flag links the methods: a bad cell or a Reject sets it, and after that the
 * converting readers and Reject do nothing more, so one row logs one such error.
 */
#include "config/cfgs/row_reader.h"

#include "config/cfgs/cell.h"
#include "engine/core/log.h"

namespace cfgs {

int RowCells::Int(int cell) {
  if (failed_) return 0;
  // The index is not checked here: ReadRows passes over rows shorter than the parser's width, so
  // cell must stay below that width.
  auto value = CellInt(row_.list[cell]);
  if (!value) Fail(cell, "an integer");
  return value.value_or(0);
}

float RowCells::Float(int cell) {
  if (failed_) return 0;
  auto value = CellFloat(row_.list[cell]);
  if (!value) Fail(cell, "a number");
  return value.value_or(0.0f);
}

std::vector<int> RowCells::IntList(int cell) {
  if (failed_) return {};
  auto value = CellIntList(row_.list[cell]);
  if (!value) Fail(cell, "integers separated by \",\"");
  return value.value_or(std::vector<int>{});
}

void RowCells::Reject(std::string_view why) {
  if (failed_) return;
  failed_ = true;
  engine::Log::Error("table {}: row {} {}; row skipped", table_.name, index_, why);
}

void RowCells::Fail(int cell, std::string_view expected) {
  failed_ = true;
  engine::Log::Error("table {}: row {} cell {} \"{}\" is not {}; row skipped", table_.name, index_, cell,
                     row_.list[cell], expected);
}

bool HasSheet(const std::shared_ptr<const Table>& table, std::string_view what) {
  if (table == nullptr) {
    engine::Log::Error("{}: no table to read; nothing configured", what);
    return false;
  }
  // ReadRows takes list.front() right after this check, which needs at least one sheet. A sheet
  // without rows passes and simply yields nothing.
  if (table->list.empty()) {
    engine::Log::Error("table {}: has no sheet; nothing configured for {}", table->name, what);
    return false;
  }
  return true;
}

void ReportShortRow(const Table& table, int row, int width, int cells) {
  engine::Log::Error("table {}: row {} has {} cells, needs {}; row skipped", table.name, row, cells, width);
}

}  // namespace cfgs
