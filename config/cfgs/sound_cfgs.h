#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "config/cfgs/table.h"

namespace cfgs {

// One sound: its name, the clip to play and, for music, where a loop restarts.
class SoundCfgs {
 public:
  // The sound's name, as game code asks for it ("click", "combo3").
  const std::string& UUID() const { return _UUID; }
  void UUID(std::string value) { _UUID = std::move(value); }
  // Carried from the table; nothing reads it.
  int Type() const { return _Type; }
  void Type(int value) { _Type = value; }
  // 0 plays once; otherwise music continues from this many seconds into the clip, forever.
  int Loop() const { return _Loop; }
  void Loop(int value) { _Loop = value; }
  // Resource path of the clip: "sound/" + cell 3.
  const std::string& Path() const { return _Path; }
  void Path(std::string value) { _Path = std::move(value); }

  // Unlike the other tables, every call builds a new map, and a later row of a name replaces
  // an earlier one.
  static void Parse(const std::shared_ptr<const Table>& table);
  static std::shared_ptr<const SoundCfgs> Get(const std::string& ID);
  // Forgets the table (the end of a run).
  static void Reset();

 private:
  std::string _UUID;
  int _Type = 0;
  int _Loop = 0;
  std::string _Path;

  static std::unordered_map<std::string, std::shared_ptr<const SoundCfgs>> _dic;
};

}  // namespace cfgs
