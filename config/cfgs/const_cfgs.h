#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "config/cfgs/table.h"

namespace cfgs {

// A general key/value table with typed getters. Start-up loads no table for it.
class ConstCfgs {
 public:
  static constexpr const char* UINTS_MOVE = "UINTS_MOVE";
  static constexpr const char* UINTS_COOL = "UINTS_COOL";
  static constexpr const char* UINTS_NUMS_COOL = "UINTS_NUMS_COOL";

  // Parses once per run.
  static void Parse(const std::shared_ptr<const Table>& table);
  // The value, or nothing when the key is absent.
  static std::optional<std::string> GetStrs(const std::string& ID);
  // The value as an integer; 0 (logged) when absent or not an integer.
  static int GetInts(const std::string& ID);
  // The value as a fraction; 0 when it reads as not-a-number, and (logged) when absent or not a number.
  static float GetNums(const std::string& ID);
  static void Reset();

 private:
  static std::optional<std::unordered_map<std::string, std::string>> _dic;
};

}  // namespace cfgs
