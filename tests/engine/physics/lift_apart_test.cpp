/*
 * Checks how overlapping bodies are separated before a simulation starts. A table of starting
 * positions goes through one helper, which builds unit boxes, lifts them apart and returns where
 * they ended. Each result is held against its start: x and z unchanged, y raised only for the
 * bodies marked as moving.
 */
#include "engine/physics/lift_apart.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/headless_driver.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"

namespace {

// Unit boxes placed at `at`, in that order, then lifted apart.
std::vector<glm::vec3> Lifted(const std::vector<glm::vec3>& at) {
  // No frame is advanced, so gravity plays no part and any change of position comes from
  // LiftApart. Positions are copied out because the bodies belong to this local driver's scene.
  engine::HeadlessDriver driver;
  std::vector<engine::RigidBody*> bodies;
  for (glm::vec3 p : at) {
    engine::GameObject* object = driver.scene().CreateObject("box");
    object->transform().SetPosition(p);
    object->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(1.0f));
    bodies.push_back(object->AddComponent<engine::RigidBody>());
  }
  engine::LiftApart(bodies);
  std::vector<glm::vec3> now;
  for (const engine::RigidBody* body : bodies) now.push_back(body->transform().position());
  return now;
}

TEST(LiftApart, BodiesWithRoomStayAndTheRestStackStraightUp) {
  struct Case {
    const char* name;
    std::vector<glm::vec3> at;
    std::vector<bool> moves;
  };
  // Order in the list decides who yields, not height: in the fourth case the later body starts
  // lower, yet goes over the first. In the last case the third box clears the one at 8, meets the
  // one at 9 and has to rise again.
  const std::vector<Case> cases = {
      {"apart", {{0, 8, 0}, {1.2f, 8, 0}, {0, 8, 1.2f}}, {false, false, false}},
      {"a little inside is room enough", {{0, 8, 0}, {0.7f, 8, 0}}, {false, false}},
      {"one inside another", {{0, 8, 0}, {0.2f, 8.1f, -0.1f}}, {false, true}},
      {"below the first goes over it", {{0, 9, 0}, {0, 8.5f, 0.3f}}, {false, true}},
      {"a tower at one point", {{0, 8, 0}, {0, 8, 0}, {0, 8, 0}, {0, 8, 0}}, {false, true, true, true}},
      {"lifted over one into the next", {{0, 9, 0}, {0, 8, 0}, {0.1f, 8.2f, 0}}, {false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<glm::vec3> now = Lifted(c.at);
    for (std::size_t i = 0; i < now.size(); ++i) {
      // Exact comparison is intended: a lift must leave the sideways coordinates untouched, not
      // merely close.
      EXPECT_EQ(now[i].x, c.at[i].x);
      EXPECT_EQ(now[i].z, c.at[i].z);
      if (c.moves[i]) {
        EXPECT_GT(now[i].y, c.at[i].y) << "body " << i;
      } else {
        EXPECT_EQ(now[i].y, c.at[i].y) << "body " << i;
      }
      // Unit boxes end at most a little inside one another.
      for (std::size_t j = 0; j < i; ++j)
        EXPECT_GE(glm::distance(now[i], now[j]), 0.59f) << "bodies " << j << " and " << i;
    }
  }
}

}  // namespace
