/*
 * Looks up a badge graphic by child name and writes the label nested inside it, so the plugs that
 * use both share one tolerance for missing parts.
 */
#include "compui/plug/plug_parts.h"

#include "compui/qo_text_comp.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace qoro::compui::plug {

engine::Graphic* FindBadge(const engine::GameObject& owner, std::string_view name, std::string_view plug) {
  engine::GameObject* child = owner.FindChild(name);
  engine::Graphic* badge = child != nullptr ? child->GetComponent<engine::Graphic>() : nullptr;
  // A missing child and a child without a graphic end in this same error.
  if (badge == nullptr)
    engine::Log::Error("{} on '{}': no child '{}' with a graphic", plug, owner.name(), name);
  return badge;
}

// Accepts the null FindBadge may return; a badge without a label child or text component is
// skipped silently.
void SetBadgeText(engine::Graphic* badge, const std::string& label) {
  if (badge == nullptr) return;
  engine::GameObject* child = badge->gameObject().FindChild(QoTextComp::P_COMP);
  if (auto* text = child != nullptr ? child->GetComponent<engine::Text>() : nullptr) text->SetText(label);
}

}  // namespace qoro::compui::plug
