#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "config/cfgs/table.h"

// One configured level: the kinds it drops and its time limit. Rows are numbered 1 to MaxLevs
// without gaps; higher levels are composed at random by the spawner.
class LevelCfgs {
 public:
  // Level number (cell 0).
  int UUID() const { return _UUID; }
  // Model kinds, one entry per group of three; a kind listed twice drops two groups (cell 1).
  const std::vector<int>& Term() const { return _Term; }
  // Time limit in seconds (cell 2).
  int Time() const { return _Time; }

  // Number of rows parsed; 0 until the table is parsed.
  static inline int MaxLevs = 0;

  // Parses once per run: a second call keeps the first table's rows.
  static void Parse(const std::shared_ptr<const Table>& data);
  static std::shared_ptr<const LevelCfgs> Get(int ID);
  // Forgets the parsed table, so the next Parse reads again (tests; a fresh start).
  static void Reset();

 private:
  int _UUID = 0;
  std::vector<int> _Term;
  int _Time = 0;

  static std::optional<std::unordered_map<int, std::shared_ptr<const LevelCfgs>>> _map;
};
