#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/cfgs/table.h"

namespace cfgs {

// The cells of one table row while a parser reads it. The first cell that does not convert
// is logged with the table, row and cell and marks the row failed; later reads of a failed row
// return defaults quietly, so a parser reads every field and then checks failed() once.
class RowCells {
 public:
  RowCells(const Table& table, int row_index, const Rows& row)
      : table_(table), index_(row_index), row_(row) {}

  int Int(int cell);
  float Float(int cell);
  std::vector<int> IntList(int cell);
  const std::string& Str(int cell) const { return row_.list[cell]; }

  // Leaves the row out for a reason of the parser's own, e.g. a key that repeats.
  void Reject(std::string_view why);
  bool failed() const { return failed_; }
  int index() const { return index_; }

 private:
  void Fail(int cell, std::string_view expected);

  const Table& table_;
  int index_;
  const Rows& row_;
  bool failed_ = false;
};

// Runs `read(RowCells&)` on every row of sheet 0, from row 0 (there is no header row). A missing
// table or sheet and every row with fewer than `width` cells is logged once and passed over;
// `what` names the parser in those lines. `read` adds the row to its map unless cells.failed().
template <class Read>
void ReadRows(const std::shared_ptr<const Table>& table, std::string_view what, int width, Read&& read);

bool HasSheet(const std::shared_ptr<const Table>& table, std::string_view what);
void ReportShortRow(const Table& table, int row, int width, int cells);

template <class Read>
void ReadRows(const std::shared_ptr<const Table>& table, std::string_view what, int width, Read&& read) {
  if (!HasSheet(table, what)) return;
  const Sheet& sheet = table->list.front();
  for (int r = 0; r < static_cast<int>(sheet.list.size()); ++r) {
    const Rows& row = sheet.list[r];
    if (static_cast<int>(row.list.size()) < width) {
      ReportShortRow(*table, r, width, static_cast<int>(row.list.size()));
      continue;
    }
    RowCells cells(*table, r, row);
    read(cells);
  }
}

}  // namespace cfgs
