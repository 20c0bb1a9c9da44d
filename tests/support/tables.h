/*
 * Builds a config Table in memory from literal rows, so a test can pass it to a Parse function and
 * choose exactly which entries the game code sees.
 */
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "config/cfgs/table.h"

namespace glint_test {

// A one-sheet table of the given rows.
inline std::shared_ptr<const Table> MakeTable(std::string name,
                                              std::initializer_list<std::vector<std::string>> rows) {
  auto table = std::make_shared<Table>();
  table->name = std::move(name);
  Sheet& sheet = table->list.emplace_back();
  for (const auto& cells : rows) sheet.list.push_back(Rows{cells});
  return table;
}

}  // namespace glint_test
