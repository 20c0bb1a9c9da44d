/*
 * Holds camera pointers without duplicates, sorted by ascending depth on each insertion; the
 * stable sort leaves equal depths in insertion order, and main() returns the first match or null.
 */
#include "engine/render/cameras.h"

#include <algorithm>

#include "engine/render/camera.h"

namespace engine {

Camera* Cameras::main() const {
  for (Camera* camera : list_) {
    if (camera->isMain()) return camera;
  }
  return nullptr;
}

void Cameras::Add(Camera* camera) {
  if (std::find(list_.begin(), list_.end(), camera) != list_.end()) return;
  list_.push_back(camera);
  Sort();
}

void Cameras::Remove(Camera* camera) { std::erase(list_, camera); }

void Cameras::Sort() {
  std::stable_sort(list_.begin(), list_.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
}

}  // namespace engine
