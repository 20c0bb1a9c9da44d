#pragma once

#include <memory>
#include <string>
#include <vector>

#include "compui/comp_event.h"
#include "compui/qo_text_comp.h"
#include "engine/core/color.h"

namespace engine {
class CanvasGroup;
}

namespace qoro::effect::showhideeffect {
class QoSHEffc;
}

namespace qoro::compui {

class QoBtns;
class QoWindMask;
namespace managers {
class QoWindCtrl;
}

// A pop-up window. It shows itself by sending "ADD_LAYER_UI" with its transform and the
// layer "popop" (or "alert"); that layer's window manager stacks it, lays its mask, plays
// its effects and answers the back key. It closes itself with HideType(0); its hide button
// (child "btnHide"), the back key and mask clicks close it as `hideType` allows. Windows
// that are used once destroy themselves in OnHideOver. The object needs a canvas group; the
// optional child "txtComp" is the title.
class QoWind : public QoTextComp {
 public:
  static constexpr int HIDE_LIMIT_NONE = 0;
  static constexpr int HIDE_LIMIT_BACK = 1;   // the back key does not close it
  static constexpr int HIDE_LIMIT_MASK = 2;   // a mask click does not close it
  static constexpr int HIDE_LIMIT_CLICK = 4;  // the hide button does not close it
  static constexpr int HIDE_LIMIT_CLEAR = 8;  // QoWindCtrl::Clear does not close it
  static constexpr int HIDE_TYPE_CLICK = 1;
  static constexpr int HIDE_TYPE_CLEAR = 2;
  // Matches every window in the hate and lurk lists.
  static constexpr const char* WIN_ALL = "WIN_ALL";

  enum class MaskGene { NONE = 0, GENE = 1 };

  // Template fields: those of QoTextComp and "windName", "geneMask" ("NONE" / "GENE"),
  // "windMask", "maskColr", "hideType", "hateList", "lurkList", "locationX", "locationY".
  static void Describe(engine::ComponentType<QoWind>& type);

  // This window would close `wind` when shown.
  bool TestHate(const QoWind& wind) const;
  // This window hides `wind` while it is open.
  bool TestLurk(const QoWind& wind) const;

  // Input off while the show effect plays.
  virtual void OnShowInit();
  // The show effect ended: input on.
  virtual void OnShowOver();
  // The window came back after the windows hiding it closed.
  virtual void OnReToShow() {}
  // Asks to close: type 1 (hide button) and 2 (clear) are refused by the matching limit; any
  // other type always closes. Closing turns input off and raises EvtClose.
  virtual void HideType(int type);
  // The hide effect ended and the window was parked.
  virtual void OnHideOver() {}
  // For Show, first: an inert window (it logged the part it lacks) is never shown; it closes at
  // once as if the player had closed it (OnHideOver), so whoever waits for it carries on.
  // True when it did.
  bool CloseInert();
  // Closing since an accepted HideType, until it is shown again: the window's own display of a
  // late answer (a video watched just before the close) is then skipped; its payment is not.
  bool closing() const { return _closing; }

  int lurkNum() const { return _lurkNum; }
  QoBtns* btnHide() const;
  engine::CanvasGroup* canvasGroup() const;

  CompEvent<QoWind*> EvtClose;
  CompEvent<QoWind*> EvtFocus;

  // Per-window settings, from the template.
  std::string windName;
  MaskGene geneMask = MaskGene::GENE;
  engine::Ref<QoWindMask> windMask;
  engine::Color maskColr{0, 0, 0, 0.5f};
  int hideType = HIDE_LIMIT_NONE;
  std::vector<std::string> hateList;
  std::vector<std::string> lurkList;
  // Effects by manager slot (QoWindCtrl::SHOW ...); empty or null entries use the manager's.
  std::vector<std::shared_ptr<effect::showhideeffect::QoSHEffc>> effc;
  // Fractions of the design size when at most 1 in magnitude, else design units.
  float locationX = 0.5f;
  float locationY = 0.5f;

 protected:
  void InitGet() override;
  void InitSet() override;

  int _lurkNum = 0;
  bool _closing = false;
  engine::Ref<QoBtns> _btnHide;
  engine::Ref<engine::CanvasGroup> _canGrop;

 private:
  friend class managers::QoWindCtrl;
  void OnClickHide(QoBtns* btn);
  void SetInteractable(bool value);
};

}  // namespace qoro::compui
