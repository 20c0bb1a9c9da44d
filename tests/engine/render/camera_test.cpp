/*
 * Checks the camera's mapping between world points, screen pixels and rays. Each test builds
 * cameras in a headless scene with a tall screen and compares results with hand-worked positions
 * or with the view and projection matrices used for drawing. The two routes have to agree, or taps
 * would miss what is drawn.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/headless_driver.h"
#include "engine/render/mesh_shapes.h"

namespace {

// A 1:2 phone screen.
engine::RuntimeOptions Portrait() {
  engine::RuntimeOptions options;
  options.width = 1080;
  options.height = 2160;
  return options;
}

using engine::Camera;

struct CameraTest : ::testing::Test {
  engine::HeadlessDriver driver{Portrait()};

  // Sets both the orthographic size and the field of view, whichever kind is asked for. Each call
  // adds another camera to the same scene.
  Camera* Make(bool orthographic, glm::vec3 at, glm::vec3 euler) {
    auto* object = driver.scene().CreateObject("camera");
    object->transform().SetPosition(at);
    object->transform().SetLocalEulerAngles(euler);
    auto* camera = object->AddComponent<Camera>();
    camera->SetOrthographic(orthographic);
    camera->SetOrthographicSize(7.5f);
    camera->SetFieldOfView(50.0f);
    return camera;
  }

  // Pixels the GL matrices put a world point at.
  static glm::vec2 ThroughMatrices(const Camera& camera, glm::vec3 world) {
    // Dividing by w gives coordinates from -1 to 1, which are then moved to 0 to 1 and scaled to
    // pixels. A centre of 0 becomes 0.5 * 1080 = 540. The point must not have a w of zero.
    glm::vec4 clip = camera.projectionMatrix() * camera.viewMatrix() * glm::vec4(world, 1.0f);
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return (ndc * 0.5f + glm::vec2(0.5f)) * camera.pixelSize();
  }
};

TEST_F(CameraTest, TopDownOrthographicViewHasPlusZUpAndPlusXRight) {
  Camera* camera = Make(true, {0, 20, 0}, {90, 0, 0});
  struct Case {
    glm::vec3 world;
    glm::vec2 pixels;
  };
  // The size of 7.5 is half the view's height, so half its width is 7.5 * 1080 / 2160 = 3.75. A
  // point at x = 3.75 therefore lands on the right edge, at pixel 1080.
  for (Case c : {Case{{0, 0, 0}, {540, 1080}}, Case{{3.75f, 0, 0}, {1080, 1080}},
                 Case{{0, 0, 7.5f}, {540, 2160}}, Case{{-3.75f, 5, -7.5f}, {0, 0}}}) {
    glm::vec3 screen = camera->WorldToScreenPoint(c.world);
    EXPECT_NEAR(screen.x, c.pixels.x, 1e-2f);
    EXPECT_NEAR(screen.y, c.pixels.y, 1e-2f);
    EXPECT_NEAR(screen.z, 20 - c.world.y, 1e-4f) << "distance in front";
  }
  engine::Ray ray = camera->ScreenPointToRay({1080, 2160});
  EXPECT_NEAR(glm::distance(ray.direction, glm::vec3(0, -1, 0)), 0, 1e-5f);
  // The ray starts 0.3 in front of the camera, not at the camera itself.
  EXPECT_NEAR(glm::distance(ray.origin, glm::vec3(3.75f, 20 - 0.3f, 7.5f)), 0, 1e-4f);
}

TEST_F(CameraTest, WorldAndScreenRoundTripForBothKinds) {
  struct Case {
    bool orthographic;
    glm::vec3 at;
    glm::vec3 euler;
  };
  std::vector<glm::vec3> points = {{0, 0, 0}, {1.5f, -2, 3}, {-2.5f, 0.7f, -3}, {2, 1, 6}};
  for (Case c : {Case{true, {0, 20, 0.5f}, {90, 0, 0}}, Case{false, {0, 8, -9}, {40, 0, 0}},
                 Case{false, {3, 2, -10}, {5, -15, 10}}}) {
    Camera* camera = Make(c.orthographic, c.at, c.euler);
    for (glm::vec3 p : points) {
      glm::vec3 screen = camera->WorldToScreenPoint(p);
      // Needs the z from WorldToScreenPoint, the distance in front of the camera; x and y alone
      // fix only a line.
      glm::vec3 back = camera->ScreenToWorldPoint(screen);
      EXPECT_NEAR(glm::distance(back, p), 0, 1e-3f) << (c.orthographic ? "ortho" : "persp");
      glm::vec2 gl = ThroughMatrices(*camera, p);
      EXPECT_NEAR(glm::distance(gl, glm::vec2(screen)), 0, 0.05f) << "the renderer's matrices agree";
      engine::Ray ray = camera->ScreenPointToRay(glm::vec2(screen));
      // This dot product is the distance along the ray only because the direction has length 1.
      float along = glm::dot(p - ray.origin, ray.direction);
      EXPECT_NEAR(glm::distance(ray.GetPoint(along), p), 0, 1e-3f) << "the ray passes through the point";
    }
    // Switched off so that the next row's camera is the only active one.
    camera->gameObject().SetActive(false);
  }
}

TEST_F(CameraTest, MeshFrontFacesComeOutCounterClockwiseOnScreen) {
  Camera* camera = Make(false, {0, 0, -5}, {0, 0, 0});
  engine::Mesh box = engine::shapes::Box(glm::vec3(1.0f));
  int facing = 0;
  for (std::size_t t = 0; t < box.indices.size(); t += 3) {
    glm::vec3 n = box.normals[box.indices[t]];
    // The camera looks along +z, so the face it sees has the normal -z; the other five faces are
    // skipped.
    if (glm::dot(n, glm::vec3(0, 0, -1)) < 0.9f) continue;  // the face looking at the camera
    glm::vec2 a = ThroughMatrices(*camera, box.positions[box.indices[t]]);
    glm::vec2 b = ThroughMatrices(*camera, box.positions[box.indices[t + 1]]);
    glm::vec2 c = ThroughMatrices(*camera, box.positions[box.indices[t + 2]]);
    // Twice the signed area of the triangle. With y pointing up, a positive value means
    // counter-clockwise.
    float turn = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    EXPECT_GT(turn, 0) << "triangle " << t / 3;
    ++facing;
  }
  // A square face is two triangles, so this also catches a loop that skipped everything.
  EXPECT_EQ(facing, 2);
}

TEST_F(CameraTest, MainIsTheEnabledCameraMarkedMain) {
  Camera* other = Make(true, {0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* marked = Make(false, {0, 0, 0}, {0, 0, 0});
  marked->SetMain(true);
  EXPECT_EQ(Camera::main(), marked);
  // A disabled camera keeps its mark but no longer counts, and an unmarked one does not take its
  // place.
  marked->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  other->SetMain(true);
  EXPECT_EQ(Camera::main(), other);
}

}  // namespace
