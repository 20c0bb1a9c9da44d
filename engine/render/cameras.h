#pragma once

#include <vector>

#include "engine/core/subsystem.h"

namespace engine {

class Camera;
class Runtime;

// Every enabled camera of the runtime in drawing order (depth, then the order they were
// enabled in). The renderer walks this list.
class Cameras final : public Subsystem {
 public:
  explicit Cameras(Runtime&) {}

  const std::vector<Camera*>& all() const { return list_; }
  Camera* main() const;

 private:
  friend class Camera;
  void Add(Camera* camera);
  void Remove(Camera* camera);
  void Sort();

  std::vector<Camera*> list_;
};

}  // namespace engine
