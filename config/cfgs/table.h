#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

// The configuration table asset: sheets of rows of cell strings, no header row.
// On disk: {"list": [ {"list": [ {"list": ["1", "3,5,", "120"]} ]} ]}.

struct Rows {
  std::vector<std::string> list;
};

struct Sheet {
  std::vector<Rows> list;
};

struct Table {
  std::string name;  // the resource path it was loaded from; names the table in error lines
  std::vector<Sheet> list;

  // Reads the JSON structure above. Anything else is logged once with `name` and where it
  // went wrong, and yields nothing.
  static std::optional<Table> FromJson(const nlohmann::json& json, std::string name);
  static std::optional<Table> FromText(std::string_view text, std::string name);
};
