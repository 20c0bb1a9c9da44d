#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "compui/qo_wind.h"
#include "engine/core/ref.h"
#include "engine/platform/key_value_store.h"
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
// the saved level advanced once, and a star multiplier for a video. Closing credits the stars.
// Everything the window writes reaches the saved data at once when it closes: a kill before
// that leaves the level to be won again, never a level advanced with its stars missing.
class RestultWindow : public qoro::compui::QoWind, public FightResultWindow {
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
  void OnADAD(qoro::compui::QoBtns* obj);
  void OnVideoOver();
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

 private:
  void ShowStar();

  engine::Ref<qoro::compui::QoArts> _artStar;
  engine::Ref<QoProg> _prgLock;
  engine::Ref<QoProg> _prgBoxs;
  engine::Ref<qoro::compui::QoBtns> _btnHome;
  engine::Ref<qoro::compui::QoBtns> _btnADAD;
  engine::Ref<qoro::compui::QoBtns> _btnNext;
  engine::Ref<Slot> _comSlot;
  engine::Ref<engine::Text> _txtEffc;
  int _numsStar = 0;
  int _numsMutl = 2;
  glm::vec3 _postEffcA{0};
  glm::vec3 _postEffcB{0, 298, 0};
  std::unique_ptr<ProgAniLock> _aniLock;
  std::unique_ptr<ProgAniBoxs> _aniBoxs;
  int _aniNums = 0;
  // A second success answer to one video, or next after leaving, must not pay twice.
  bool _multDone = false;
  bool _leaving = false;
  engine::KeyValueStore::Group _saves;
};

}  // namespace modules::fight::main
