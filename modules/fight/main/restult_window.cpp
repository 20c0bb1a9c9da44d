#include "modules/fight/main/restult_window.h"

#include "bridge/admg.h"
#include "compui/qo_arts.h"
#include "compui/qo_btns.h"
#include "compui/qo_notice.h"
#include "compui/qo_prog.h"
#include "config/cfgs/locks_cfgs.h"
#include "config/lang/qo_lang.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "framework/util/qo_hand_acti.h"
#include "framework/util/qo_time.h"
#include "gamedata/db.h"
#include "gamedata/saves.h"
#include "modules/common/award_window.h"
#include "modules/common/open_window.h"
#include "modules/fight/main/prog_ani.h"
#include "modules/fight/main/slot.h"
#include "modules/fight/main/unlock_window.h"

namespace modules::fight::main {

using gamedata::DB;
using mvc::Notf;

void RestultWindow::Describe(engine::ComponentType<RestultWindow>& type) {
  type.Name("RestultWindow")
      .Inherit<QoWind>()
      .Field("_artStar", &RestultWindow::_artStar)
      .Field("_prgLock", &RestultWindow::_prgLock)
      .Field("_prgBoxs", &RestultWindow::_prgBoxs)
      .Field("_btnHome", &RestultWindow::_btnHome)
      .Field("_btnADAD", &RestultWindow::_btnADAD)
      .Field("_btnNext", &RestultWindow::_btnNext)
      .Field("_comSlot", &RestultWindow::_comSlot)
      .Field("_txtEffc", &RestultWindow::_txtEffc);
}

RestultWindow::RestultWindow() = default;
RestultWindow::~RestultWindow() = default;

void RestultWindow::InitSet() {
  _aniLock = std::make_unique<ProgAniLock>(_prgLock.Get());
  _aniBoxs = std::make_unique<ProgAniBoxs>(_prgBoxs.Get());
  if (auto* button = _btnHome.Get()) button->EvtClick.Add({this, &RestultWindow::OnHome});
  if (auto* button = _btnNext.Get()) button->EvtClick.Add({this, &RestultWindow::OnNext});
  if (engine::Text* effc = _txtEffc.Get()) {
    _postEffcA = effc->transform().localPosition();
    effc->gameObject().SetActive(false);
  }
  _postEffcB = {0, 298, 0};
  VideoWind::InitSet();
}

void RestultWindow::Show(int star) {
  if (CloseInert()) return;
  _multPaid = std::make_shared<bool>(false);
  _multDone = false;
  _credited = false;
  common::ShowOnPopup(*this);
  Game::Ins()->Send(Notf::PLAY_VOICE, "win");
  ADMG::Ins().ShowInsert();

  _numsStar = star;
  _winStar = star;
  ShowStar();

  // The counter still names the level just won.
  _aniNums = 0;
  if (cfgs::LocksCfgs::Get(DB::comm->Levs())) _aniNums += 1;
  auto [nows, maxs] = DB::comm->GetBoxs();
  if (nows >= maxs - 1) _aniNums += 1;

  _aniLock->Do(1.3f, qoro::Bind(this, &RestultWindow::OnAniOver));
  Game::Ins()->Send(Notf::LOCK_OPER, 1.3f);
  if (_aniNums < 2) {
    _aniBoxs->Do(1.3f, {});
  } else {
    // Both events are due: the chest bar waits for the unlock window.
    _aniBoxs->Init(nows, maxs);
  }
  if (Slot* slot = _comSlot.Get()) {
    slot->Re();
    slot->Do(qoro::Bind(this, &RestultWindow::OnMultChange));
  }
}

void RestultWindow::OnAniOver() {
  if (!cfgs::LocksCfgs::Get(DB::comm->Levs())) {
    UnlockOver();
    return;
  }
  if (UnlockWindow* unlock = common::OpenWind<UnlockWindow>(UnlockWindow::PATH)) {
    unlock->Show(qoro::Bind(this, &RestultWindow::UnlockOver));
  } else {
    UnlockOver();
  }
}

void RestultWindow::UnlockOver() {
  if (_aniNums > 1) {
    _aniBoxs->Do(1.3f, qoro::Bind(this, &RestultWindow::OnBoxAniOver));
    Game::Ins()->Send(Notf::LOCK_OPER, 1.3f);
    CreditWin();
  } else {
    // The chest bar stepped alongside; its last frame may still be due this very frame, and
    // drawn after the redraw below it would show the bar a step ahead.
    _aniBoxs->Finish();
    CreditWin();
    OnBoxAniOver();
  }
  _aniLock->Update();
}

void RestultWindow::CreditWin() {
  if (_credited) return;
  _credited = true;
  // Never a level advanced with its stars missing.
  engine::KeyValueStore::Group saves = gamedata::Saves::Together();
  DB::comm->UpLevs();
  DB::star->StarChange(_winStar);
}

void RestultWindow::OnBoxAniOver() {
  if (_aniBoxs->nows >= _aniBoxs->maxs - 1) {
    if (common::AwardWindow* award = common::OpenWind<common::AwardWindow>(common::AwardWindow::PATH))
      award->Show(1, {});
  }
  _aniBoxs->Update();
}

// Heard every frame while the slot runs, so the last value before Stop is the one that counts.
// Without a slot it stays at 2.
void RestultWindow::OnMultChange(int mult) { _numsMutl = mult; }

bool RestultWindow::OfferNow() {
  if (Slot* slot = _comSlot.Get()) slot->Stop();
  return !*_multPaid;
}

// The extra stars are the player's once the video is watched, whatever became of the window.
common::VideoPay RestultWindow::VideoReward() {
  return {"jianglifanbei" + common::LevsText(-1), [paid = _multPaid, extra = _winStar * (_numsMutl - 1)] {
            *paid = true;
            DB::star->StarChange(extra);
          }};
}

void RestultWindow::OnVideoOver() {
  if (_multDone || _leaving) return;
  _multDone = true;
  if (engine::Text* effc = _txtEffc.Get()) {
    effc->SetText("X" + std::to_string(_numsMutl));
    effc->transform().SetLocalPosition(_postEffcA);
    effc->gameObject().SetActive(true);
    engine::Tweens::Current()
        .LocalMove(effc->transform(), _postEffcB, 0.7f)
        .OnComplete([self = engine::Ref<RestultWindow>(this)] {
          if (self) self->OnEffcOver();
        });
  } else {
    OnEffcOver();
  }
  Game::Ins()->Send(Notf::LOCK_OPER, 1.5f);
}

void RestultWindow::OnEffcOver() {
  // Shown only: the extra stars were saved when the video was watched.
  _numsStar = _numsStar * _numsMutl;
  ShowStar();
  if (engine::Text* effc = _txtEffc.Get()) effc->gameObject().SetActive(false);
  // The window moves on by itself half a second later, as it always did: the product lands
  // with a chime and a punch, and a notice keeps it on screen into the next level.
  Game::Ins()->Send(Notf::PLAY_VOICE, std::string("match3"));
  if (qoro::compui::QoArts* art = _artStar.Get()) {
    engine::Transform& strip = art->transform();
    engine::Tweens::Current().Kill(&strip, true);
    const glm::vec3 rest = strip.localScale();
    engine::Tweens::Current().LocalScale(strip, rest * 1.3f, 0.12f).OnComplete([&strip, rest] {
      engine::Tweens::Current().LocalScale(strip, rest, 0.2f);
    });
  }
  qoro::compui::QoNotice::Show(qoro::lang::QoLang::Get("NoticeStarsMultiplied", _numsMutl, _numsStar));
  qoro::util::QoTime::Ins().OnceTimer(
      0.5f, qoro::util::QoHandActi<qoro::compui::QoBtns*>::C(this, qoro::Bind(this, &RestultWindow::OnNext)));
}

void RestultWindow::OnNext(qoro::compui::QoBtns* obj) {
  (void)obj;
  if (_leaving) return;
  _leaving = true;
  CreditWin();
  ADMG::Ins().Analyse("xiayiguan" + common::LevsText(-1), "", "");
  {
    // The point given back and the new attempt's charge are one change of the power.
    engine::KeyValueStore::Group saves = gamedata::Saves::Together();
    DB::time->ChangePower(1);
    Game::Ins()->Send(Notf::FIGHT_REDO);
  }
  HideType(0);
}

void RestultWindow::OnHome(qoro::compui::QoBtns* obj) {
  (void)obj;
  if (_leaving) return;
  _leaving = true;
  CreditWin();
  Game::Ins()->Send(Notf::FIGHT_BACK_HOME);
  HideType(0);
}

void RestultWindow::OnHideOver() {
  qoro::util::QoTime::Ins().Rems(qoro::Bind(this, &RestultWindow::OnNext));
  CreditWin();
  if (Slot* slot = _comSlot.Get()) slot->Stop();
  VideoWind::OnHideOver();
}

void RestultWindow::ShowStar() {
  if (qoro::compui::QoArts* art = _artStar.Get()) art->SetStrs(std::to_string(_numsStar));
}

}  // namespace modules::fight::main
