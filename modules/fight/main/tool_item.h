#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "modules/fight/tool_table.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace qoro::compui {
class QoBtns;
}

namespace modules::fight::main {

// One tool button of the play HUD: a count kept in the saved data, an unlock level and a
// cool-down after each use. Pressing it runs the tool's own checks (OnDo); a used-up tool's
// badge turns into "+" and opens the aid window, whose video earns one that is used at once.
// Its parts are children found by name: "imgIcon", "imgNums" (the badge, a QoBtns) with
// "txtNums", "imgCool" (the cover, drawn by its fill), "imgLock" and "txtLock"; the tool's own
// QoBtns sits on its object.
class ToolItem : public engine::Component {
 public:
  explicit ToolItem(const ToolRow& row)
      : _UUID(row.UUID), _lockLevs(row.lockLevs), _timeCool(row.timeCool), _row(&row) {}

  // The click of the tool's own button; the base does nothing.
  virtual void OnDo(qoro::compui::QoBtns* evt);
  // Unlocked, at least one in stock and not cooling.
  virtual bool CheckCanUse() const;
  // The tool has something to act on now (the hint a bar with room, the take-back an element
  // in the bar); the base always has.
  virtual bool Applies() const { return true; }

  // Spends one and starts the cool-down.
  void OnUse();
  // One frame of cool-down.
  void OnCool();
  // The badge shows the count, or "+" (and becomes the way to the aid window) at none.
  void SetNums();
  // A tap on a locked tool: which level unlocks it, and a shake.
  void OnTapLocked(qoro::compui::QoBtns* evt);
  void OnAdds(qoro::compui::QoBtns* evt);
  void OnVideoAddTool();
  // Lock look, cool-down display and count as for the level being shown.
  void Refresh();

  int UUID() const { return _UUID; }
  int lockLevs() const { return _lockLevs; }
  float timeCool() const { return _timeCool; }
  float coolTime() const { return _coolTime; }
  // Below its level, or idle in relaxed play.
  bool locked() const;
  // The freeze in relaxed play, where there is no clock to stop.
  bool idle() const;

 protected:
  void Awake() override;
  void OnEnable() override;

  // The analytics event of a use: the tool's prefix and the level.
  void Analyse() const;

  int _UUID;
  int _lockLevs;
  float _timeCool;
  float _coolTime = 0;
  const ToolRow* _row;

  engine::Ref<engine::GameObject> _imgIcon;
  engine::Ref<engine::GameObject> _imgNums;
  engine::Ref<engine::Text> _txtNums;
  engine::Ref<qoro::compui::QoBtns> _btnAdds;
  engine::Ref<engine::Image> _imgCool;
  engine::Ref<engine::GameObject> _imgLock;
  engine::Ref<engine::Text> _txtLock;
  engine::Ref<qoro::compui::QoBtns> _btnUses;

 private:
  bool _found = false;
};

}  // namespace modules::fight::main
