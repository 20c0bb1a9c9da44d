#pragma once

#include <cstddef>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
template <class T>
class ComponentType;
}

namespace modules::fight::main {

class StarMove;

// A star flying from a match (or the clock) to the HUD's star counter. Stars are pooled for
// the whole run: a long combo launches many, each taken from the pool and returned on arrival.
class FlyStar : public engine::Component {
 public:
  static constexpr const char* PATH = "module/fight/FlyStar";
  static constexpr float TIME = 0.3f;

  FlyStar();
  ~FlyStar() override;

  static void Describe(engine::ComponentType<FlyStar>& type);

  // An idle star from the pool, activated, or a new one from the template; nullptr (logged)
  // without the template.
  static FlyStar* Get(engine::Runtime& runtime);
  // Back into the pool, deactivated.
  static void Add(FlyStar* star);
  static std::size_t PoolSize();

  // From `postNows` to `postTarg` (local positions) in TIME seconds, then Remove.
  void Show(glm::vec3 postNows, glm::vec3 postTarg);
  // Arrived: sends "FIGHT_ADD_STAR" and goes back into the pool.
  void Remove();
  // Back into the pool where it stands, without reporting an arrival.
  void Drop();

  bool flying() const;

 protected:
  void Awake() override;

 private:
  static std::vector<engine::Ref<FlyStar>> _lis;

  std::unique_ptr<StarMove> _move;
};

}  // namespace modules::fight::main
