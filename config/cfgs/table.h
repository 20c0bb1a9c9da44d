#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
struct TableAsset;
}

// The configuration table asset as the parsers read it: sheets of rows of cell strings, no
// header row. On disk: {"list": [ {"list": [ {"list": ["1", "3,5,", "120"]} ]} ]}.

struct Rows {
  std::vector<std::string> list;
};

struct Sheet {
  std::vector<Rows> list;
};

struct Table {
  std::string name;  // the resource path it was loaded from; error lines name it
  std::vector<Sheet> list;

  static std::shared_ptr<const Table> From(const engine::TableAsset& asset);
};
