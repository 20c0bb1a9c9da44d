#pragma once

#include <random>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/physics/lift_apart.h"
#include "engine/physics/rigid_body.h"

namespace glint_test {

// The play field template and a pile dropped into it the way a level does: three of each
// kind, each at a random point of x -2.5..2.5, y 8..10, z -3..3, turned by whole random
// degrees, at the game's 1.3 scale, under the field's "factory", then lifted apart.
struct FieldPile {
  static constexpr float kScale = 1.3f;

  engine::GameObject* field = nullptr;
  std::vector<engine::RigidBody*> bodies;

  // `top` raises the band's top (a taller drop); `lift` false leaves the crowd inside itself.
  static FieldPile Drop(int count, unsigned seed, float top = 10.0f, bool lift = true) {
    engine::AssetStore& store = engine::AssetStore::Current();
    FieldPile pile;
    pile.field = store.Instantiate("module/fight/FightView");
    if (pile.field == nullptr) return pile;
    engine::GameObject* factory = pile.field->Find("factory");
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> x(-2.5f, 2.5f), y(8.0f, top), z(-3.0f, 3.0f);
    std::uniform_int_distribution<int> degrees(0, 359);
    for (int i = 0; i < count; ++i) {
      int kind = i / 3 % 120 + 1;
      engine::GameObject* element = store.Instantiate("element/" + std::to_string(kind), factory);
      if (element == nullptr) continue;
      element->transform().SetLocalScale(glm::vec3(kScale));
      element->transform().SetPosition({x(random), y(random), z(random)});
      float a = static_cast<float>(degrees(random)), b = static_cast<float>(degrees(random)),
            c = static_cast<float>(degrees(random));
      element->transform().SetEulerAngles({a, b, c});
      pile.bodies.push_back(element->GetComponent<engine::RigidBody>());
    }
    if (lift) engine::LiftApart(pile.bodies);
    return pile;
  }

  // Settled: asleep, or so slow nobody would see it move.
  static bool AtRest(const engine::RigidBody& body) {
    return body.IsSleeping() ||
           (glm::length(body.velocity()) < 0.05f && glm::length(body.angularVelocity()) < 0.1f);
  }
  int RestingCount() const {
    int resting = 0;
    for (const engine::RigidBody* body : bodies) resting += AtRest(*body) ? 1 : 0;
    return resting;
  }
};

}  // namespace glint_test
