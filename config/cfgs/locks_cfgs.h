#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "config/cfgs/table.h"

namespace cfgs {

// The model kinds shown as newly unlocked once the level numbered UUID has been won.
class LocksCfgs {
 public:
  int UUID() const { return _UUID; }
  const std::vector<int>& Term() const { return _Term; }

  // Parses once per run.
  static void Parse(const std::shared_ptr<const Table>& data);
  // The row of level UUID, or null: that level unlocks nothing.
  static std::shared_ptr<const LocksCfgs> Get(int UUID);
  static void Reset();

 private:
  int _UUID = 0;
  std::vector<int> _Term;

  static std::optional<std::unordered_map<int, std::shared_ptr<const LocksCfgs>>> _map;
};

}  // namespace cfgs
