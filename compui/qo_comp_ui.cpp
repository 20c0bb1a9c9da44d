/*
 * Runs the two-phase set-up of a UI component and keeps its plugs by name. Awake starts InitGet,
 * where WaitChild raises a counter for each child waited for; OnChildInitOver lowers it, and at
 * zero InitSet registers the plugs and signals whoever waits for this component. The plug map is
 * created in InitGet, so registering a plug earlier is refused.
 */
#include "compui/qo_comp_ui.h"

#include "compui/plug/qo_plug.h"
#include "engine/core/log.h"

namespace qoro::compui {

void QoCompUI::SetSize(float sizeW, float sizeH) {
  if (inert()) return;
  engine::RectTransform& rect = transform();
  rect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::kHorizontal, sizeW);
  rect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::kVertical, sizeH);
  EvtResize.Invoke(this);
}

void QoCompUI::RegPlug(const std::vector<plug::QoPlug*>& list) {
  for (plug::QoPlug* plug : list) RegPlug(plug);
}

void QoCompUI::RegPlug(plug::QoPlug* plug) {
  if (plug == nullptr) return;
  if (!_dicPlug) {
    engine::Log::Error("'{}': plug {} registered before the component gathered its parts",
                       gameObject().name(), plug->name());
    return;
  }
  (*_dicPlug)[plug->name()] = plug;
  plug->SetComp(this);
}

// The result can also be nullptr without a log line, when the name is registered but its reference
// no longer holds a plug.
plug::QoPlug* QoCompUI::GetPlug(const std::string& key) const {
  if (_dicPlug) {
    if (auto found = _dicPlug->find(key); found != _dicPlug->end()) return found->second.Get();
  }
  engine::Log::Error("'{}' has no plug named {}", gameObject().name(), key);
  return nullptr;
}

void QoCompUI::DegPlug(const std::string& key) {
  if (!_dicPlug || !_dicPlug->contains(key)) {
    engine::Log::Error("'{}' has no plug named {} to remove", gameObject().name(), key);
    return;
  }
  auto found = _dicPlug->find(key);
  if (plug::QoPlug* plug = found->second.Get()) plug->dispose();
  _dicPlug->erase(found);
}

engine::Rect QoCompUI::RectScale(engine::Rect rect, glm::vec2 scale) {
  return {rect.x * scale.x, rect.y * scale.y, rect.width * scale.x, rect.height * scale.y};
}

void QoCompUI::Awake() {
  // Without a rect transform nothing of a toolkit component can work: skip straight to the
  // base set-up, which still raises init-over.
  if (NeedPart<engine::RectTransform>("") == nullptr) {
    QoCompUI::InitGet();
    return;
  }
  InitGet();
}

void QoCompUI::InitGet() {
  _dicPlug.emplace();
  // A token for the component itself, released at once: with nothing else to wait for,
  // InitSet runs now.
  _childInitCount += 1;
  // With two children waited for, the count goes from 2 to 3 and back to 2 here, and the children
  // bring it to 0. WaitChild must come before this, or InitSet would run too early.
  OnChildInitOver(nullptr);
}

void QoCompUI::WaitChild(std::initializer_list<QoCompUI*> comp) { WaitChild(std::vector<QoCompUI*>(comp)); }

void QoCompUI::WaitChild(const std::vector<QoCompUI*>& comp) {
  for (QoCompUI* child : comp) {
    if (child == nullptr) continue;
    _childInitCount += 1;
    child->_EvtInitOver.Add({this, &QoCompUI::OnChildInitOver});
  }
}

void QoCompUI::OnChildInitOver(QoCompUI* comp) {
  // Unsubscribing keeps a later raise of the same event from being counted again.
  if (comp != nullptr) comp->_EvtInitOver.Rem({this, &QoCompUI::OnChildInitOver});
  _childInitCount -= 1;
  if (_childInitCount > 0) return;
  // The qualified call skips a subclass's InitSet, which could rely on the missing part.
  if (inert()) {
    QoCompUI::InitSet();
  } else {
    InitSet();
  }
}

void QoCompUI::InitSet() {
  // Plugs go in before the event, so a listener can already look them up.
  RegPlug(gameObject().GetComponents<plug::QoPlug>());
  _EvtInitOver.Invoke(this);
}

}  // namespace qoro::compui
