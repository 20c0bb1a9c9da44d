#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/ref.h"
#include "engine/platform/key_value_store.h"
#include "modules/common/video_wind.h"
#include "modules/fight/fight_windows.h"

class QoProg;

namespace engine {
class Text;
}

namespace qoro::compui {
class QoArts;
class QoBtns;
}  // namespace qoro::compui

namespace modules::fight::main {

class ProgAniBoxs;
class ProgAniLock;
class Slot;

// The won level: its stars, one animated step of the unlock bar and of the level-chest bar,
// the unlock window when the level unlocks models, a level chest when the chest bar fills,
// the saved level advanced once, and a star multiplier for a video. The saved data changes in
// whole steps, each its own group taken at that moment, never one held while the window is
// open (other writes meanwhile, a point of power recovering, would be lost with it on a kill):
// the win (the level advanced with its stars) when the unlock bar has stepped, the multiplier's
// extra stars when its video is watched (paid even if the window is gone by then), and next's
// point of power back with the new attempt's charge.
class RestultWindow : public common::VideoWind, public FightResultWindow {
 public:
  static constexpr const char* PATH = "module/fight/RestuleWindow";

  // Template fields: those of QoWind and "_artStar", "_prgLock", "_prgBoxs", "_btnHome",
  // "_btnADAD", "_btnNext", "_comSlot", "_txtEffc".
  static void Describe(engine::ComponentType<RestultWindow>& type);

  RestultWindow();
  ~RestultWindow() override;

  void Show(int star) override;
  void OnAniOver();
  void UnlockOver();
  void OnBoxAniOver();
  void OnMultChange(int mult);
  // The video watched, while the window lives: the "X" flies and the stars multiply.
  void OnVideoOver() override;
  void OnEffcOver();
  void OnNext(qoro::compui::QoBtns* obj);
  void OnHome(qoro::compui::QoBtns* obj);
  void OnHideOver() override;

  int numsStar() const { return _numsStar; }
  int numsMutl() const { return _numsMutl; }
  int aniNums() const { return _aniNums; }
  Slot* slot() const { return _comSlot.Get(); }
  QoProg* prgLock() const { return _prgLock.Get(); }
  QoProg* prgBoxs() const { return _prgBoxs.Get(); }
  engine::Text* txtEffc() const { return _txtEffc.Get(); }
  qoro::compui::QoArts* artStar() const { return _artStar.Get(); }

 protected:
  void InitSet() override;
  qoro::compui::QoBtns* VideoButton() const override { return _btnADAD.Get(); }
  // The marker stops at the click; one multiplier per window.
  bool OfferNow() override;
  common::VideoPay VideoReward() override;

 private:
  void ShowStar();
  // Saves the win, the level advanced with its stars, once.
  void CreditWin();

  engine::Ref<qoro::compui::QoArts> _artStar;
  engine::Ref<QoProg> _prgLock;
  engine::Ref<QoProg> _prgBoxs;
  engine::Ref<qoro::compui::QoBtns> _btnHome;
  engine::Ref<qoro::compui::QoBtns> _btnADAD;
  engine::Ref<qoro::compui::QoBtns> _btnNext;
  engine::Ref<Slot> _comSlot;
  engine::Ref<engine::Text> _txtEffc;
  int _numsStar = 0;
  int _winStar = 0;  // the stars the level won, before any multiplier
  int _numsMutl = 2;
  glm::vec3 _postEffcA{0};
  glm::vec3 _postEffcB{0, 298, 0};
  std::unique_ptr<ProgAniLock> _aniLock;
  std::unique_ptr<ProgAniBoxs> _aniBoxs;
  int _aniNums = 0;
  // One multiplier per window, shared with its video's payment, which may outlive the window.
  std::shared_ptr<bool> _multPaid = std::make_shared<bool>(false);
  bool _multDone = false;
  // Next or home after leaving must not act twice.
  bool _leaving = false;
  bool _credited = false;  // the win's level and stars are saved
};

}  // namespace modules::fight::main
