/*
 * Caches, per object, its components sorted by UI kind. A lookup compares the recorded component
 * list with the current one and sorts again only when they differ, then marks the entry as used. A
 * periodic sweep drops entries left unmarked and clears the marks of the rest.
 */
#include "engine/ui/ui_parts.h"

#include <cstdint>
#include <unordered_map>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/selectable.h"

namespace engine {

namespace {

struct Entry {
  // Instance ids are never reused, so an entry can only match the components it was made from.
  std::vector<std::pair<const Component*, std::uint64_t>> seen;
  UiParts parts;
  bool used = false;
};

std::unordered_map<std::uint64_t, Entry>& Cache() {
  static std::unordered_map<std::uint64_t, Entry> cache;
  return cache;
}

// Order counts too, so reordering components also forces a new sort. The size check comes first
// and keeps the index into seen in range.
bool Matches(const Entry& entry, const GameObject& object) {
  if (static_cast<int>(entry.seen.size()) != object.componentCount()) return false;
  for (int i = 0; i < object.componentCount(); ++i) {
    const Component* c = object.GetComponentAt(i);
    if (c != entry.seen[i].first || c->InstanceId() != entry.seen[i].second) return false;
  }
  return true;
}

void Classify(Entry& entry, const GameObject& object) {
  entry.seen.clear();
  entry.parts = {};
  for (int i = 0; i < object.componentCount(); ++i) {
    Component* c = object.GetComponentAt(i);
    entry.seen.emplace_back(c, c->InstanceId());
    if (auto* g = dynamic_cast<Graphic*>(c)) entry.parts.graphics.push_back(g);
    if (auto* g = dynamic_cast<CanvasGroup*>(c)) entry.parts.groups.push_back(g);
    if (auto* m = dynamic_cast<Mask*>(c)) entry.parts.masks.push_back(m);
    if (auto* s = dynamic_cast<Selectable*>(c)) entry.parts.selectables.push_back(s);
  }
}

}  // namespace

// References to unordered_map elements survive insertions, so a tree walk can keep a parent's
// parts while it looks up the children.
const UiParts& FindUiParts(const GameObject& object) {
  Entry& entry = Cache()[object.InstanceId()];
  if (!Matches(entry, object)) Classify(entry, object);
  entry.used = true;
  return entry.parts;
}

void ForgetUnusedUiParts() {
  auto& cache = Cache();
  std::erase_if(cache, [](const auto& item) { return !item.second.used; });
  // An entry used between two sweeps survives the second and goes at the third unless it is asked
  // for again.
  for (auto& [id, entry] : cache) entry.used = false;
}

}  // namespace engine
