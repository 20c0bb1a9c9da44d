#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/cfgs/table.h"

// One object kind. Only cell 0 is read; the template path follows from the kind.
class ModelCfgs {
 public:
  int UUID() const { return _UUID; }
  // Resource path of the kind's object template: "element/" + UUID.
  const std::string& path() const { return _path; }

  // Parses once per run.
  static void Parse(const std::shared_ptr<const Table>& data);
  static std::shared_ptr<const ModelCfgs> Get(int UUID);
  // Every row, in table order (a new array each call): the pool of kinds for random levels.
  static std::vector<std::shared_ptr<const ModelCfgs>> GetList();
  static void Reset();

 private:
  int _UUID = 0;
  std::string _path;

  struct Index {
    std::unordered_map<int, std::shared_ptr<const ModelCfgs>> byKind;
    std::vector<std::shared_ptr<const ModelCfgs>> inOrder;
  };
  static std::optional<Index> _dic;
};
