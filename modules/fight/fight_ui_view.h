#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "modules/fight/fight_hud.h"

class Element;
class QoProg;

namespace engine {
template <class T>
class ComponentType;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace qoro::compui {
class QoArts;
class QoBtns;
}  // namespace qoro::compui

namespace modules::fight {

// The play screen's overlay and the keeper of a level's clock and score: level label, star
// counter, clock, combo meter, pause button and the freeze's ice. The clock and the combo
// window stand still while STOP is set (a window is open, the bar overflowed, time is over);
// the freeze (SNOW) stops only the clock. Each match is worth as many stars as the combo
// count; stars fly to the counter and, at the win, full ten seconds left become more stars.
// Every timer it registers is owned by it, so one RemsAlls stops them all.
class FightUIView : public FightHud {
 public:
  static constexpr int NONE = 0;
  static constexpr int STOP = 1;
  static constexpr int SNOW = 2;

  static constexpr const char* PATH = "module/fight/FightUIView";
  static constexpr const char* ELIM_EFFC = "module/fight/elim_effc";
  // Seconds on the clock of a level beyond the level table.
  static constexpr int TIME_DEFAULT = 300;
  static constexpr float TIME_SNOW = 20;
  // Stars a relaxed level gives at its win, where a timed one counts the clock left.
  static constexpr int RELAX_BONUS = 10;

  // Template fields: "_txtLevs", "_txtTime", "_txtComb" (labels), "_txtStar" (digit strip), "_prgComb",
  // "_btnStop", "_effIces", "_conTops"; optional "_artStar" (where stars land), "_conComb"
  // (shown with the combo label), "_conSnow" and "_txtSnow" (the freeze's countdown),
  // "_conTool" (where the tool buttons go).
  static void Describe(engine::ComponentType<FightUIView>& type);

  qoro::mvc::ListenList Listen() override;

  // Start of a level: becomes the main view, resets the counters and starts the clock.
  void Show() override;
  // End of a level: timers and routines stop; stars still flying are dropped uncounted.
  void Clear() override;

  void OnTime();
  void OnShowStop(qoro::compui::QoBtns* btn);
  void OnStop();
  // Flips STOP: every sender closes a window that set it before.
  void OnRedo();
  void OnUseSnow(int UUID);
  // Opens a tool's lesson when one is due on this level and can open now.
  void OnLesson();
  void OnTimeSnow();
  void OnCollect(std::vector<engine::Ref<Element>> list);
  void PlayCombSound();
  void OnTimeComb();
  void AddStar();
  void OnCollectAll();
  void OnOverflow();
  void OnOverflowRelive();
  void OnOverOverflow();
  void OnTimeOverY();
  void OnTimeOverN();

  int timeStat() const { return _timeStat; }
  int numsTime() const { return _numsTime; }
  int numsStar() const { return _numsStar; }
  int numsFlys() const { return _numsFlys; }
  int numsComb() const { return _numsComb; }
  float timeComb() const { return _timeComb; }
  float maxsComb() const { return _maxsComb; }
  float timeSnow() const { return _timeSnow; }
  // The level on show is played without a clock (relaxed play).
  bool relaxed() const { return _relaxed; }
  // Seconds on the clock when the level was won; 0 until then.
  int timeWins() const { return _timeWins; }
  // Where the tool buttons go (their slots "tool1" to "tool4"), when the template has it.
  engine::RectTransform* conTool() const { return _conTool.Get(); }
  // Where stars land and where the bonus stars start, in HUD coordinates.
  glm::vec3 StarPost() const;
  glm::vec3 TimePost() const;
  // A screen point in pixels as a HUD point.
  glm::vec3 HudPoint(glm::vec2 screen) const;

 protected:
  void Awake() override;

 private:
  engine::Routine FlyStar(glm::vec3 post);
  engine::Routine OverFlyStar(glm::vec3 post);
  // One star from `post` to the counter.
  void LaunchStar(glm::vec3 post);
  void ShowTime();
  // Icy while frozen, red in the last seconds.
  void TintTime();
  void ShowStar();
  void ShowSnow();
  void HideIces();
  void ShowComb(bool show);
  // The HUD's height in design units.
  float H() const;
  // The unsafe top margin in design units.
  static float SafeTop();
  // The centre of a UI object in HUD coordinates.
  glm::vec3 CentreOf(const engine::RectTransform& rect) const;

  engine::Ref<engine::Text> _txtLevs;
  engine::Ref<qoro::compui::QoArts> _txtStar;
  engine::Ref<engine::Text> _txtTime;
  engine::Ref<engine::Text> _txtComb;
  engine::Ref<QoProg> _prgComb;
  engine::Ref<qoro::compui::QoBtns> _btnStop;
  engine::Ref<engine::Image> _effIces;
  engine::Ref<engine::RectTransform> _conTops;
  engine::Ref<engine::RectTransform> _artStar;
  engine::Ref<engine::GameObject> _conComb;
  engine::Ref<engine::GameObject> _conSnow;
  engine::Ref<engine::Text> _txtSnow;
  engine::Ref<engine::RectTransform> _conTool;
  int _timeStat = NONE;
  int _numsTime = 0;
  int _numsStar = 0;
  int _numsFlys = 0;
  int _numsComb = 0;
  float _timeComb = 0;
  float _maxsComb = 0;
  float _timeSnow = 0;
  int _timeWins = 0;
  // Level 1 has no clock: its label stays "00:00". A relaxed level has none either.
  bool _timeFixed = false;
  bool _relaxed = false;
  int _levs = 0;
  double _timeShown = 0;
};

}  // namespace modules::fight
