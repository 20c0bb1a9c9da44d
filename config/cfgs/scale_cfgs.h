#pragma once

#include <memory>
#include <optional>
#include <unordered_map>

#include "config/cfgs/table.h"

// How a model kind is sized and lifted in the unlock preview. A kind without a row is shown
// with factor 1 and offset 0.
class ScaleCfgs {
 public:
  int UUID() const { return _UUID; }
  float Scale() const { return _Scale; }
  float PostY() const { return _PostY; }

  // Parses once per run.
  static void Parse(const std::shared_ptr<const Table>& data);
  static std::shared_ptr<const ScaleCfgs> Get(int UUID);
  static void Reset();

 private:
  int _UUID = 0;
  float _Scale = 1;
  float _PostY = 0;

  static std::optional<std::unordered_map<int, std::shared_ptr<const ScaleCfgs>>> _map;
};
