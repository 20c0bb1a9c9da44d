/*
 * Stores a label and mirrors it to the text child when there is one, so label() answers the same
 * either way.
 */
#include "compui/qo_text_comp.h"

#include "engine/assets/component_registry.h"
#include "engine/ui/text.h"

namespace qoro::compui {

void QoTextComp::Describe(engine::ComponentType<QoTextComp>& type) {
  type.Name("QoTextComp").Field("_label", &QoTextComp::_label);
}

void QoTextComp::label(std::string value) {
  _label = std::move(value);
  if (engine::Text* text = _txtLabel.Get()) text->SetText(_label);
}

void QoTextComp::InitGet() {
  _txtLabel = OptionalPart<engine::Text>(P_COMP);
  QoCompUI::InitGet();
}

void QoTextComp::InitSet() {
  // An empty label leaves the child's own text standing.
  if (!_label.empty()) label(_label);
  QoCompUI::InitSet();
}

}  // namespace qoro::compui
