#pragma once

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine

namespace gallery {

// The gallery's pages of lists and plugs, windows on the "popop" layer:
//   "module/gallery/ListPage"  a thousand pooled rows, cards that step, a page stepper;
//   "module/gallery/PlugPage"  dot, lock, sliding-switch and selection plugs, a page stepper.
void RegisterGalleryPages(engine::ComponentRegistry& registry);
// A list page opened at start-up shows row `row` (from 1) at the top; other pages ignore it.
void StartAt(engine::GameObject* page, int row);

}  // namespace gallery
