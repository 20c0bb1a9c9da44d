#pragma once

#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Graphic;
}  // namespace engine

namespace qoro::compui::plug {

// The graphic of `owner`'s child `name`, or nullptr with one logged error naming the plug.
engine::Graphic* FindBadge(const engine::GameObject& owner, std::string_view name, std::string_view plug);
// Sets the text of the badge's "txtComp" label, when it has one.
void SetBadgeText(engine::Graphic* badge, const std::string& label);

}  // namespace qoro::compui::plug
