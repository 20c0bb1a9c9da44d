/*
 * Runs the level's clock, combo, freeze and star count on the HUD. Show resets the state and
 * starts the timers; from then on notifications and QoTime callbacks drive everything, and Clear
 * removes the timers, routines and flying stars before the next Show. STOP and SNOW are bits of
 * _timeStat that hold the clock: windows set the first, the freeze tool the second. Stars are
 * booked in _numsFlys when awarded and move to _numsStar as AddStar is called, so their sum is the
 * level's result at any moment. A win turns the remaining time into more stars and then sends that
 * sum.
 */
#include "modules/fight/fight_ui_view.h"

#include <cmath>
#include <string>

#include "bridge/banner.h"
#include "compui/qo_arts.h"
#include "compui/qo_btns.h"
#include "compui/qo_comp_ui.h"
#include "compui/qo_notice.h"
#include "compui/qo_prog.h"
#include "config/asset_ctrl.h"
#include "config/cfgs/level_cfgs.h"
#include "config/lang/qo_lang.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/platform/haptics.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "framework/util/qo_hand_acti.h"
#include "framework/util/qo_time.h"
#include "framework/util/qo_util.h"
#include "gamedata/db.h"
#include "modules/fight/core/element.h"
#include "modules/fight/core/fight_field.h"
#include "modules/fight/main/fly_star.h"
#include "modules/fight/main/tool_item.h"
#include "modules/fight/tool_lesson_view.h"
#include "modules/fight/tool_lessons.h"
#include "modules/fight/tool_table.h"
#include "modules/layer/layer_name.h"
#include "modules/sound/music.h"

namespace modules::fight {

namespace {

using mvc::Notf;
using qoro::util::QoHandActi;
using qoro::util::QoTime;
using qoro::util::QoUtil;

constexpr int kCombLong = 10;    // windows up to this combo count
constexpr float kCombWide = 10;  // seconds, while the combo is short
constexpr float kCombTight = 5;  // seconds, beyond it
// Combo sounds are numbered from 1 to this; longer combos repeat the last.
constexpr int kCombSounds = 8;
// Seconds between two stars of one batch.
constexpr float kStarGap = 0.05f;
// Seconds from the last bonus launch to the result.
constexpr float kResultWait = 0.5f;
constexpr float kIceFade = 0.5f;
constexpr int kTimeShort = 10;        // the clock warns from here down
constexpr float kLessonCheck = 0.5f;  // seconds between looks for a tool lesson that can open
const engine::Color kTimeNormal{1, 1, 1, 1};
const engine::Color kTimeFrozen{0.72f, 0.93f, 1, 1};
const engine::Color kTimeWarn{1, 0.42f, 0.4f, 1};

// Does nothing when there is no Game, so callers need no test of their own.
template <class... T>
void Send(std::string_view name, T&&... data) {
  if (Game* game = Game::Ins()) game->Send(name, std::forward<T>(data)...);
}

}  // namespace

void FightUIView::Describe(engine::ComponentType<FightUIView>& type) {
  type.Name("FightUIView")
      .Field("_txtLevs", &FightUIView::_txtLevs)
      .Field("_txtStar", &FightUIView::_txtStar)
      .Field("_txtTime", &FightUIView::_txtTime)
      .Field("_txtComb", &FightUIView::_txtComb)
      .Field("_prgComb", &FightUIView::_prgComb)
      .Field("_btnStop", &FightUIView::_btnStop)
      .Field("_effIces", &FightUIView::_effIces)
      .Field("_conTops", &FightUIView::_conTops)
      .Field("_artStar", &FightUIView::_artStar)
      .Field("_conComb", &FightUIView::_conComb)
      .Field("_conSnow", &FightUIView::_conSnow)
      .Field("_txtSnow", &FightUIView::_txtSnow)
      .Field("_conTool", &FightUIView::_conTool);
}

// The shifts for the notch and the banner are relative to the template's layout, so they belong
// here, where they are applied once, and not in Show, which runs for each level.
void FightUIView::Awake() {
  if (_btnStop) _btnStop->EvtClick.Add({this, &FightUIView::OnShowStop});
  if (_prgComb) _prgComb->SetProgStyle(QoProg::QoProgText::SLASH);
  HideIces();
  if (_conSnow) _conSnow->SetActive(false);
  const float sa = SafeTop();
  if (sa > 0 && _conTops) {
    glm::vec3 post = _conTops->localPosition();
    post.y -= sa;
    _conTops->SetLocalPosition(post);
  }
  // The tool row sits on the host's banner strip, not under it.
  if (_conTool)
    _conTool->SetAnchoredPosition(_conTool->anchoredPosition() + glm::vec2(0, bridge::kBannerHeight));
}

// FIGHT_USE_TOOL, FIGHT_OVERFLOW_Y and FIGHT_PEDDLE_Y also reach the field, which does the work on
// the elements; here they affect the clock, the freeze and the lessons. Both answers to the peddle
// offer let the clock run again.
qoro::mvc::ListenList FightUIView::Listen() {
  return {
      Notf::FIGHT_COLLECT_SUCCESS, qoro::Bind(this, &FightUIView::OnCollect),
      Notf::FIGHT_ADD_STAR,        qoro::Bind(this, &FightUIView::AddStar),
      Notf::FIGHT_USE_TOOL,        qoro::Bind(this, &FightUIView::OnUseSnow),
      Notf::FIGHT_OVERFLOW,        qoro::Bind(this, &FightUIView::OnOverflow),
      Notf::FIGHT_OVERFLOW_N,      qoro::Bind(this, &FightUIView::OnOverOverflow),
      Notf::FIGHT_OVERFLOW_Y,      qoro::Bind(this, &FightUIView::OnOverflowRelive),
      Notf::FIGHT_HIDE_PAUSE,      qoro::Bind(this, &FightUIView::OnRedo),
      Notf::FIGHT_PEDDLE_SHOW,     qoro::Bind(this, &FightUIView::OnStop),
      Notf::FIGHT_PEDDLE_N,        qoro::Bind(this, &FightUIView::OnRedo),
      Notf::FIGHT_PEDDLE_Y,        qoro::Bind(this, &FightUIView::OnRedo),
      Notf::TIME_OVER_Y,           qoro::Bind(this, &FightUIView::OnTimeOverY),
      Notf::TIME_OVER_N,           qoro::Bind(this, &FightUIView::OnTimeOverN),
      Notf::FIGHT_COLLECT_ALL,     qoro::Bind(this, &FightUIView::OnCollectAll),
  };
}

void FightUIView::Show() {
  if (Game* game = Game::Ins())
    game->Send(Notf::ADD_LAYER_UI, &transform(), modules::layer::LayerName::MAINS);
  const int L = gamedata::DB::comm ? gamedata::DB::comm->Levs() : 1;
  // Levels past the last configured one, and levels without an entry, run on TIME_DEFAULT.
  const auto cfgs = L <= LevelCfgs::MaxLevs ? LevelCfgs::Get(L) : nullptr;
  _numsTime = cfgs ? cfgs->Time() : TIME_DEFAULT;
  if (_txtLevs) _txtLevs->SetText(qoro::lang::QoLang::Get("FightLevs") + std::to_string(L));
  _numsStar = 0;
  ShowStar();
  _numsFlys = 0;
  _numsComb = 0;
  _timeComb = 0;
  ShowComb(false);
  if (_prgComb) _prgComb->SetData(0, 0, 1);
  noComb = false;
  _timeStat = NONE;
  _timeSnow = 0;
  _timeWins = 0;
  if (_conSnow) _conSnow->SetActive(false);
  // The choice is read once a level: switching it in the middle changes the next level.
  _relaxed = gamedata::DB::sets && gamedata::DB::sets->relax();
  // The first level and relaxed play have no countdown. This must be settled before TintTime,
  // which gives no warning colour to a fixed clock.
  _timeFixed = L <= 1 || _relaxed;
  TintTime();
  // The HUD stays up from level to level: each start looks at the tools' locks again.
  for (main::ToolItem* tool : gameObject().GetComponentsInChildren<main::ToolItem>(true)) tool->Refresh();
  _levs = L;
  // Start of the grace period that OnLesson waits out before it offers anything.
  _timeShown = engine::Time::time();
  // The lesson timer exists only if a lesson is due at the start. Like the clock below, it is
  // added without removing an earlier one, which is why Clear has to come between two levels.
  if (ToolLessons::Due(*this, L))
    QoTime::Ins().LoopTimer(kLessonCheck, QoHandActi<>::C(this, qoro::Bind(this, &FightUIView::OnLesson)));
  Send(Notf::PLAY_MUSIC, std::string(sound::Music::PLAY));
  if (!_timeFixed) {
    QoTime::Ins().LoopTimer(1, QoHandActi<>::C(this, qoro::Bind(this, &FightUIView::OnTime)), QoTime::UPDATE,
                            true);
  } else if (_txtTime) {
    _txtTime->SetText(_relaxed ? qoro::lang::QoLang::Get("FightRelax") : "00:00");
  }
}

void FightUIView::Clear() {
  QoTime::Ins().RemsAlls(this);
  if (ToolLessonView* lesson = ToolLessonView::Find()) lesson->End();
  // Routines stop before the stars are dropped, so that no launch loop can send out another star
  // afterwards.
  StopAllRoutines();
  // Stars of the level being left never reach the next one's counter.
  for (main::FlyStar* star : gameObject().GetComponentsInChildren<main::FlyStar>()) star->Drop();
  HideIces();
  if (_conSnow) _conSnow->SetActive(false);
}

void FightUIView::OnTime() {
  if (QoUtil::BitChe(_timeStat, STOP | SNOW)) return;
  // The value is shown before it is lowered, so 0 stays up for a full second: at 1 the tick shows
  // 1 and leaves 0, the next shows 0, goes to -1 and ends the level's time.
  ShowTime();
  const int before = _numsTime;
  _numsTime -= 1;
  // Tests of the value just shown, by equality, so each fires once as the clock passes it, and
  // again if extra time takes the clock back above it. The music changes on the tick that leaves
  // exactly HURRY_SECONDS.
  if (before == 3) runtime().Get<engine::Haptics>().Vibrate();
  if (before == sound::Music::HURRY_SECONDS + 1) Send(Notf::PLAY_MUSIC, std::string(sound::Music::HURRY));
  if (_numsTime < 0) {
    _numsTime = 0;
    // The timer itself keeps running with STOP set, which is what lets OnTimeOverY resume the
    // countdown by lifting the bit.
    QoUtil::BitAdd(_timeStat, STOP);
    Send(Notf::SHOW_TIME_OVER);
  }
}

void FightUIView::OnShowStop(qoro::compui::QoBtns* btn) {
  (void)btn;
  QoUtil::BitAdd(_timeStat, STOP);
  Send(Notf::FIGHT_SHOW_PAUSE);
}

void FightUIView::OnStop() { QoUtil::BitAdd(_timeStat, STOP); }

// STOP is one bit and not a count: a single call releases the clock however many callers had
// stopped it.
void FightUIView::OnRedo() { QoUtil::BitRem(_timeStat, STOP); }

void FightUIView::OnLesson() {
  // Not over a window, a pause or a full bar; the pile has had a moment to fall.
  if (QoUtil::BitChe(_timeStat, STOP) || engine::Time::time() - _timeShown < kLessonCheck * 2) return;
  // The timer ends once a lesson was offered or none is due any more; otherwise it looks again in
  // half a second.
  if (ToolLessons::Offer(*this, _levs) || !ToolLessons::Due(*this, _levs))
    QoTime::Ins().Rems(qoro::Bind(this, &FightUIView::OnLesson));
}

void FightUIView::OnUseSnow(int UUID) {
  // Every tool use is noted for the lessons, so this stands before the filter for the freeze.
  ToolLessons::NoteUse(runtime(), UUID);
  if (UUID != ToolTable::SNOW) return;
  // Set, not added: a second freeze during the first starts the full time afresh.
  _timeSnow = TIME_SNOW;
  QoUtil::BitAdd(_timeStat, SNOW);
  if (_effIces) {
    // A fade-out left over from an earlier freeze would otherwise work against the new fade-in.
    runtime().Get<engine::Tweens>().Kill(_effIces.Get());
    _effIces->gameObject().SetActive(true);
    _effIces->SetColor(engine::Color{1, 1, 1, 0});
    runtime().Get<engine::Tweens>().Fade(*_effIces, 1.0f, kIceFade);
  }
  if (_conSnow) _conSnow->SetActive(true);
  ShowSnow();
  TintTime();
  // The old callback goes first; with two registered, each frame would take its time off twice and
  // the freeze would run out early.
  QoTime::Ins().Rems(qoro::Bind(this, &FightUIView::OnTimeSnow));
  QoTime::Ins().LoopFrame(1, QoHandActi<>::C(this, qoro::Bind(this, &FightUIView::OnTimeSnow)));
  if (Game* game = Game::Ins()) game->Send(Notf::PLAY_VOICE, "freeze");
}

void FightUIView::OnTimeSnow() {
  // An open window holds the freeze as well, so none of it is lost while the player cannot play.
  if (QoUtil::BitChe(_timeStat, STOP)) return;
  _timeSnow -= engine::Time::deltaTime();
  ShowSnow();
  if (_timeSnow > 0) return;
  QoUtil::BitRem(_timeStat, SNOW);
  QoTime::Ins().Rems(qoro::Bind(this, &FightUIView::OnTimeSnow));
  if (_conSnow) _conSnow->SetActive(false);
  TintTime();
  if (_effIces) {
    // The callback captures a reference to the image and not this view, and tests it, because the
    // fade can outlast both.
    engine::Ref<engine::Image> ices = _effIces;
    runtime().Get<engine::Tweens>().Kill(ices.Get());
    runtime().Get<engine::Tweens>().Fade(*ices, 0.0f, kIceFade).OnComplete([ices] {
      if (ices) ices->gameObject().SetActive(false);
    });
  }
}

void FightUIView::OnCollect(std::vector<engine::Ref<Element>> list) {
  if (!noComb) {
    _numsComb += 1;
    // The tenth match in a row still gets 10 seconds; from the eleventh on it is 5. _maxsComb
    // keeps the full length so that OnTimeComb can draw the remaining share.
    const float w = _numsComb > kCombLong ? kCombTight : kCombWide;
    _timeComb = _maxsComb = w;
    ShowComb(true);
    if (_txtComb) _txtComb->SetText(qoro::lang::QoLang::Get("COMBO") + std::to_string(_numsComb));
    // Restarts the combo's countdown without leaving a second one running beside it.
    QoTime::Ins().Rems(qoro::Bind(this, &FightUIView::OnTimeComb));
    QoTime::Ins().LoopFrame(1, QoHandActi<>::C(this, qoro::Bind(this, &FightUIView::OnTimeComb)),
                            QoTime::UPDATE, true);
    QoTime::Ins().OnceTimer(0.2f, QoHandActi<>::C(this, qoro::Bind(this, &FightUIView::PlayCombSound)));
  }
  // The flag covers a single match and is dropped whether or not it was set. Such a match still
  // pays stars for the combo that stands, through FlyStar, and none when the combo is 0.
  noComb = false;

  // The stars start where the group met: the element that already stood on the meeting slot.
  glm::vec3 post = StarPost();
  const Element* meet = list.size() > 1 ? list[1].Get() : nullptr;
  FightField* field = FightField::Find();
  engine::Camera* camera = field != nullptr ? field->camera() : nullptr;
  if (meet != nullptr && camera != nullptr) {
    const glm::vec3 p = camera->WorldToScreenPoint(meet->transform().position());
    post = HudPoint({p.x, p.y});
    com::qoro::core::GoAsset effc =
        com::qoro::core::AssetCtrl::GetGo(runtime().Get<engine::AssetStore>(), ELIM_EFFC, true);
    if (effc.instance != nullptr) {
      effc->transform().SetParent(&transform(), false);
      // post is in the HUD's own coordinates, so it is set after the effect has been made a child
      // of the HUD.
      effc->transform().SetLocalPosition(post);
    } else {
      engine::Log::Error("FightUIView: no match effect at {}", ELIM_EFFC);
    }
  }
  StartRoutine(FlyStar(post));
}

void FightUIView::PlayCombSound() {
  // The combo may have ended (or a new level begun) in the moment before its sound was due.
  if (_numsComb < 1) return;
  if (Game* game = Game::Ins()) {
    // The count is read when the sound is due, not when the match was made. A combo of 12 plays
    // combo8.
    game->Send(Notf::PLAY_VOICE, "combo" + std::to_string(std::min(_numsComb, kCombSounds)));
  }
}

void FightUIView::OnTimeComb() {
  if (QoUtil::BitChe(_timeStat, STOP)) return;
  // The bar shows the share left before this frame is taken off: 4 of 5 seconds give 0.8. The test
  // keeps a zero window from being a divisor.
  if (_prgComb) _prgComb->SetData(_maxsComb > 0 ? _timeComb / _maxsComb : 0);
  _timeComb -= engine::Time::deltaTime();
  if (_timeComb < 0) {
    ShowComb(false);
    _numsComb = 0;
    if (_prgComb) _prgComb->SetData(0);
    QoTime::Ins().Rems(qoro::Bind(this, &FightUIView::OnTimeComb));
  }
}

engine::Routine FightUIView::FlyStar(glm::vec3 post) {
  // The award is fixed and booked before the first launch, so a result sent in the meantime
  // already includes these stars.
  const int award = _numsComb;
  _numsFlys += award;
  // A combo that ends stops the launches (the rest stay counted); one that grows meanwhile
  // does not add stars to this match.
  for (int i = 0; i < award && i < _numsComb; ++i) {
    LaunchStar(post);
    co_await engine::WaitSeconds{kStarGap};
  }
}

// Moves one star from owed to counted and leaves the sum alone: 5 and 3 become 6 and 2.
void FightUIView::AddStar() {
  _numsStar += 1;
  _numsFlys -= 1;
  ShowStar();
}

void FightUIView::OnCollectAll() {
  QoTime::Ins().RemsAlls(this);
  // The win's fanfare plays alone.
  Send(Notf::STOP_MUSIC);
  // The time left is saved first, because OverFlyStar counts _numsTime down to 0.
  _timeWins = _relaxed ? 0 : _numsTime;
  StartRoutine(OverFlyStar(TimePost()));
}

engine::Routine FightUIView::OverFlyStar(glm::vec3 post) {
  if (_relaxed) {
    // Relaxed play has no remaining time to reward, so a fixed bonus takes its place.
    _numsFlys += RELAX_BONUS;
    for (int i = 0; i < RELAX_BONUS; ++i) {
      LaunchStar(post);
      co_await engine::WaitSeconds{kStarGap};
    }
  } else {
    // One star for each full ten seconds: 47 books 4, and the loop then shows 37, 27, 17 and 0
    // with a launch at each. On the first level the clock has not run, so its whole time counts,
    // while the fixed text stays as it is.
    _numsFlys += (_numsTime - _numsTime % 10) / 10;
    while (_numsTime > 0) {
      _numsTime -= 10;
      if (_numsTime <= 9) _numsTime = 0;
      if (_txtTime && !_timeFixed) _txtTime->SetText(QoUtil::Time2MS(_numsTime, "{0}:{1}"));
      LaunchStar(post);
      co_await engine::WaitSeconds{kStarGap};
    }
  }
  co_await engine::WaitSeconds{kResultWait};
  // Stars still in the air are in _numsFlys, so the result need not wait for them to land.
  if (Game* game = Game::Ins()) game->Send(Notf::FIGHT_SHOW_RESULT, _numsStar + _numsFlys);
}

void FightUIView::LaunchStar(glm::vec3 post) {
  if (main::FlyStar* star = main::FlyStar::Get(runtime())) {
    star->transform().SetParent(&transform(), false);
    // Last among its siblings, the star is drawn over the rest of the HUD.
    star->transform().SetAsLastSibling();
    star->Show(post, StarPost());
  }
}

void FightUIView::OnOverflow() {
  // Besides ending the combo this stops launch loops still running in FlyStar, which compare
  // against the current count.
  _numsComb = 0;
  if (_prgComb) _prgComb->SetData(0);
  QoUtil::BitAdd(_timeStat, STOP);
}

void FightUIView::OnOverflowRelive() { QoUtil::BitRem(_timeStat, STOP); }

// Serves a refused rescue from a full bar and, through OnTimeOverN, refused extra time: both lose
// the level and restart it.
void FightUIView::OnOverOverflow() {
  if (Game* game = Game::Ins()) {
    game->Send(Notf::REM_LAYER_UI, &transform(), modules::layer::LayerName::POPOP);
    game->Send(Notf::FIGHT_REDO);
    // The level starts again at once, as it always did; the player hears the loss and reads
    // what it cost.
    game->Send(Notf::PLAY_VOICE, std::string("lose"));
    // Without time data the player counts as having power, and the notice about the cost is shown.
    const bool power = gamedata::DB::time == nullptr || gamedata::DB::time->GetPower() > 0;
    qoro::compui::QoNotice::Show(runtime(),
                                 qoro::lang::QoLang::Get(power ? "NoticePowerCost" : "NoticePowerLow"));
  }
}

void FightUIView::OnTimeOverY() {
  // OnTime left the clock at 0, so play resumes with 60 seconds. The music returns from the
  // hurried piece to the normal one.
  _numsTime += 60;
  Send(Notf::PLAY_MUSIC, std::string(sound::Music::PLAY));
  QoUtil::BitRem(_timeStat, STOP);
}

void FightUIView::OnTimeOverN() { OnOverOverflow(); }

glm::vec3 FightUIView::StarPost() const {
  if (_artStar) return CentreOf(*_artStar);
  // Used when the template has no star art: a fixed spot measured down from the HUD's top edge and
  // below the notch.
  return {390, H() - 65 - SafeTop(), 0};
}

glm::vec3 FightUIView::TimePost() const {
  if (_txtTime && _txtTime->rectTransform() != nullptr) return CentreOf(*_txtTime->rectTransform());
  return {338, H() - 40 - SafeTop(), 0};
}

// Turns screen pixels into units from the HUD's origin: with the origin at 0 and a screen twice W
// across, pixel 300 becomes 150. The width sets the factor for both axes.
glm::vec3 FightUIView::HudPoint(glm::vec2 screen) const {
  const float units =
      static_cast<float>(qoro::compui::QoCompUI::W) / static_cast<float>(engine::Screen::width());
  const glm::vec3 origin = transform().position();
  return {(screen.x - origin.x) * units, (screen.y - origin.y) * units, 0};
}

glm::vec3 FightUIView::CentreOf(const engine::RectTransform& rect) const {
  // Corners 0 and 2 are diagonal, so their mean is the centre whatever the pivot. World corners
  // are passed on as screen points, which relies on the UI's world units being pixels.
  const auto corners = rect.GetWorldCorners();
  return HudPoint({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
}

void FightUIView::ShowTime() {
  if (_txtTime && !_timeFixed) _txtTime->SetText(QoUtil::Time2MS(_numsTime, "{0}:{1}"));
  TintTime();
}

void FightUIView::TintTime() {
  if (!_txtTime) return;
  const bool warn = !_timeFixed && _numsTime < kTimeShort;
  // The frozen colour wins over the warning, so a freeze in the last seconds shows as a freeze.
  // The highest value that warns is 9.
  _txtTime->SetColor(QoUtil::BitChe(_timeStat, SNOW) ? kTimeFrozen : warn ? kTimeWarn : kTimeNormal);
}

void FightUIView::ShowStar() {
  if (_txtStar) _txtStar->SetStrs(std::to_string(_numsStar));
}

void FightUIView::ShowSnow() {
  // Rounded up, so 0.2 seconds left still reads 1; the floor of 0 keeps a long last frame from
  // showing a negative number.
  if (_txtSnow) _txtSnow->SetText(std::to_string(static_cast<int>(std::ceil(std::max(_timeSnow, 0.0f)))));
}

void FightUIView::HideIces() {
  if (!_effIces) return;
  // The fade is stopped before the colour is reset, or it would go on changing the alpha of the
  // hidden image.
  runtime().Get<engine::Tweens>().Kill(_effIces.Get());
  _effIces->SetColor(engine::Color{1, 1, 1, 1});
  _effIces->gameObject().SetActive(false);
}

void FightUIView::ShowComb(bool show) {
  if (_txtComb) _txtComb->gameObject().SetActive(show);
  if (_conComb) _conComb->SetActive(show);
}

float FightUIView::H() const {
  // The HUD's own rect gives the real height on this screen; the design height stands in when
  // there is no rect.
  const engine::RectTransform* rect = gameObject().rectTransform();
  return rect != nullptr ? rect->rect().height : static_cast<float>(qoro::compui::QoCompUI::H);
}

float FightUIView::SafeTop() {
  // The unsafe area is in pixels and the layout in design units: 100 pixels on a screen twice W
  // across are 50 units.
  return static_cast<float>(QoUtil::SafeArea()) * static_cast<float>(qoro::compui::QoCompUI::W) /
         static_cast<float>(engine::Screen::width());
}

}  // namespace modules::fight
