#pragma once

namespace engine {
class Runtime;
}

namespace modules::fight {

class FightUIView;

namespace main {
class ToolItem;
}

// When the tools' lessons and first-use notes are due. A tool is taught once, on the level it
// unlocks on (the hint, which the first level's guide already shows at work, on the second),
// as soon as it can act there; the shuffle and the freeze also say what they did the first
// time they are used. Each is saved as shown the moment it opens.
class ToolLessons {
 public:
  // The level a tool's lesson belongs to.
  static int LessonLevel(const main::ToolItem& tool);
  // Whether some tool of `hud` still has its lesson to give on `level`.
  static bool Due(const FightUIView& hud, int level);
  // Opens the lesson of the first tool due one that can act now; true when one opened.
  static bool Offer(FightUIView& hud, int level);
  // The note of the first use of tool `UUID`, when it has one and it was not shown yet.
  static void NoteUse(engine::Runtime& runtime, int UUID);
};

}  // namespace modules::fight
