/*
 * Checks that screen taps reach objects through their physics colliders. The fixture looks
 * straight down on the scene with an orthographic camera that also carries the raycaster, and
 * boxes are placed at known points beneath it. One test follows taps through to a click handler,
 * the other asks the event system directly while the raycaster is switched off and on.
 */
#include "engine/physics/physics_raycaster.h"

#include <gtest/gtest.h>

#include "engine/core/headless_driver.h"
#include "engine/events/event_system.h"
#include "engine/events/pointer_handlers.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"

namespace {

// A 1:2 phone screen.
engine::RuntimeOptions PhoneScreen() {
  engine::RuntimeOptions options;
  options.width = 1080;
  options.height = 2160;
  return options;
}

// Counts the clicks delivered to its object, so a test can tell a missed tap from a repeated one.
struct Clicks : engine::Component, engine::IPointerClickHandler {
  int count = 0;
  void OnPointerClick(const engine::PointerEventData&) override { ++count; }
};

struct PhysicsRaycasterTest : ::testing::Test {
  engine::HeadlessDriver driver{PhoneScreen()};
  engine::Camera* camera = nullptr;

  void SetUp() override {
    auto* object = driver.scene().CreateObject("camera");
    // Pitched by 90 degrees from y = 30, the view has world x and z across the screen, and a box's
    // height does not shift where it appears.
    object->transform().SetPosition({0, 30, 0});
    object->transform().SetLocalEulerAngles({90, 0, 0});
    camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(7.5f);
    object->AddComponent<engine::PhysicsRaycaster>();
  }

  // A dropped box with the click handler on its parent, as templates often nest them.
  engine::GameObject* Box(glm::vec3 at) {
    auto* holder = driver.scene().CreateObject("holder");
    auto* box = driver.scene().CreateObject("box", holder);
    box->transform().SetPosition(at);
    box->AddComponent<engine::BoxCollider>();
    // Without gravity the box stays where it was put, so a screen point worked out beforehand
    // still lies on it when the tap comes.
    box->AddComponent<engine::RigidBody>()->SetUseGravity(false);
    holder->AddComponent<Clicks>();
    return box;
  }
};

TEST_F(PhysicsRaycasterTest, TapOnAColliderReachesItsClickHandler) {
  engine::GameObject* box = Box({1.5f, 0, -2});
  auto* clicks = box->parent()->GetComponent<Clicks>();
  glm::vec2 on = glm::vec2(camera->WorldToScreenPoint(box->transform().position()));
  driver.Tap(on);
  EXPECT_EQ(clicks->count, 1);

  // If the orthographic size is half the view's height, 2160 pixels span 15 units, or 144 pixels
  // each, and 300 pixels is about 2.1 units.
  driver.Tap(on + glm::vec2(300, 0));
  EXPECT_EQ(clicks->count, 1) << "a tap beside it hits nothing";

  box->GetComponent<engine::BoxCollider>()->SetEnabled(false);
  driver.Tap(on);
  EXPECT_EQ(clicks->count, 1) << "a disabled collider takes no taps";

  box->GetComponent<engine::BoxCollider>()->SetEnabled(true);
  // No frame is advanced between the move and the tap, so the tap itself has to take up the new
  // position.
  box->transform().SetPosition({-2, 0, 3});
  driver.Tap(glm::vec2(camera->WorldToScreenPoint({-2, 0, 3})));
  EXPECT_EQ(clicks->count, 2) << "a moved body is hit where it is now";
}

TEST_F(PhysicsRaycasterTest, RegistersOnlyWhileEnabled) {
  auto& events = driver.runtime().Get<engine::EventSystem>();
  engine::GameObject* box = Box({0, 0, 0});
  // Half of 1080 by 2160; the camera stands over the origin, so this point looks straight down on
  // the box.
  glm::vec2 centre(540, 1080);
  ASSERT_TRUE(events.Raycast(centre));
  // The target is the object with the collider, not the parent that holds the handler.
  EXPECT_EQ(events.Raycast(centre)->target.Get(), box);
  camera->GetComponent<engine::PhysicsRaycaster>()->SetEnabled(false);
  EXPECT_FALSE(events.Raycast(centre));
  camera->GetComponent<engine::PhysicsRaycaster>()->SetEnabled(true);
  EXPECT_TRUE(events.Raycast(centre));
}

}  // namespace
