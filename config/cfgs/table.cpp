/*
 * Copies a loaded table asset, cell strings included, into the structs the parsers read, so the
 * result does not depend on the asset's lifetime.
 */
#include "config/cfgs/table.h"

#include "engine/assets/table_asset.h"

std::shared_ptr<const Table> Table::From(const engine::TableAsset& asset) {
  auto table = std::make_shared<Table>();
  table->name = asset.path;
  table->list.reserve(asset.sheets.size());
  for (const auto& sheet : asset.sheets) {
    Sheet& rows = table->list.emplace_back();
    rows.list.reserve(sheet.rows.size());
    for (const auto& row : sheet.rows) rows.list.push_back(Rows{row.cells});
  }
  return table;
}
