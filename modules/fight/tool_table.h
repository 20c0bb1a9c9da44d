#pragma once

#include <array>

namespace modules::fight {

// One tool of the level: the number "FIGHT_USE_TOOL" carries and DB.tool counts, the level
// that unlocks it, its cool-down in seconds, the voice it plays (or nullptr), the prefix of its
// analytics event (+ the level) and its slot in the HUD.
struct ToolRow {
  int UUID;
  int lockLevs;
  float timeCool;
  const char* voice;
  const char* analyse;
  const char* slot;
};

// Every tool, once; the field, the HUD's buttons and clock, and the bot read it from here.
struct ToolTable {
  static constexpr int TIPS = 1;  // hint: the field taps the kind the bar needs most
  static constexpr int BACK = 2;  // take back: the bar throws its newest element back
  static constexpr int SNOW = 3;  // freeze: the HUD's clock stands for twenty seconds
  static constexpr int RELY = 4;  // shuffle: every element of the pile gets a kick

  static constexpr std::array<ToolRow, 4> ROWS{{
      {TIPS, 1, 10, "help", "dj_tishi", "tools/tool1"},
      {BACK, 5, 10, nullptr, "dj_fanhui", "tools/tool2"},
      {SNOW, 10, 20, nullptr, "dj_dongjie", "tools/tool3"},
      {RELY, 15, 10, "reorder", "dj_shuaxin", "tools/tool4"},
  }};

  // The row of tool `UUID` (1 to 4; anything else is a programming error).
  static constexpr const ToolRow& Get(int UUID) { return ROWS.at(static_cast<std::size_t>(UUID - 1)); }
};

}  // namespace modules::fight
