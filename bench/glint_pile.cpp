// A pile dropped into the play field, timed step by step: one JSON line.
//
//   glint_pile --n N --band drop|dense|spread [--steps 150] [--shapes peer|game]
//
// peer: boxes of side 0.8, spheres of diameter 0.8 and 16-sided prisms of diameter and height
// 0.8 in turn, mass 1; game: the game's element kinds, three of each, at the level's scale.
// Both are dropped at random points of x -2.5..2.5, z -3..3 and y 8..10 (the level's own spawn
// band) or 8..8 + max(2, N * 0.512 / 7.5) (spread), turned at random, seed 12345. drop then
// lifts them apart as a level does; dense leaves them inside one another in the band.
// Times are the thread's own CPU time; rays are 1,000 taps over the floor from the field camera.
// Each element that leaves the tray is named on stderr, with its step, place and motion.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <glm/gtc/constants.hpp>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/lift_apart.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "modules/game_start.h"

namespace {

constexpr unsigned kSeed = 12345;
constexpr float kStep = 0.02f;
// The game's elements are made at 1.3 times their template size.
constexpr float kGameScale = 1.3f;
// How long a pile may take to fall asleep before the step at rest is timed anyway.
constexpr int kMaxSettleSteps = 3000;
constexpr int kRestSteps = 100;
constexpr int kRays = 1000;

enum class Band { kDrop, kDense, kSpread };

struct Options {
  int n = 318;
  Band band = Band::kDrop;
  int steps = 150;
  bool game = false;
};

[[noreturn]] void Usage(const std::string& problem) {
  std::fprintf(
      stderr,
      "glint_pile: %s\nusage: glint_pile --n N --band drop|dense|spread [--steps 150] [--shapes peer|game]\n",
      problem.c_str());
  std::exit(2);
}

int PositiveInt(std::string_view flag, const char* text) {
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < 1 || value > 100000)
    Usage(fmt::format("{} wants a whole number from 1", flag));
  return static_cast<int>(value);
}

Options Parse(int argc, char** argv) {
  Options options;
  bool has_n = false, has_band = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view flag = argv[i];
    if (i + 1 >= argc) Usage(fmt::format("{} needs a value", flag));
    std::string_view value = argv[++i];
    if (flag == "--n") {
      options.n = PositiveInt(flag, argv[i]);
      has_n = true;
    } else if (flag == "--steps") {
      options.steps = PositiveInt(flag, argv[i]);
    } else if (flag == "--band" && (value == "drop" || value == "dense" || value == "spread")) {
      options.band = value == "drop" ? Band::kDrop : value == "dense" ? Band::kDense : Band::kSpread;
      has_band = true;
    } else if (flag == "--shapes" && (value == "peer" || value == "game")) {
      options.game = value == "game";
    } else {
      Usage(fmt::format("unknown flag or value: {} {}", flag, value));
    }
  }
  if (!has_n || !has_band) Usage("--n and --band are required");
  return options;
}

const char* BandName(Band band) {
  return band == Band::kDrop ? "drop" : band == Band::kDense ? "dense" : "spread";
}

// The corners of a prism of `sides` sides round the y axis.
std::vector<glm::vec3> Prism(int sides, float radius, float height) {
  std::vector<glm::vec3> corners;
  for (int i = 0; i < sides; ++i) {
    float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(sides);
    for (float y : {-height * 0.5f, height * 0.5f})
      corners.emplace_back(radius * std::cos(angle), y, radius * std::sin(angle));
  }
  return corners;
}

// The inside of the tray: the walls' inner faces and the floor's top.
struct Tray {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  // The field fits its walls to the screen as it is made.
  static Tray Of(engine::GameObject& field) {
    auto face = [&](const char* name, int axis, bool low) {
      engine::GameObject* wall = field.Find(name);
      auto* box = wall != nullptr ? wall->GetComponent<engine::BoxCollider>() : nullptr;
      if (box == nullptr) Usage(fmt::format("the play field has no box collider '{}'", name));
      float half = box->size()[axis] * 0.5f * wall->transform().lossyScale()[axis];
      float centre = wall->transform().position()[axis];
      return low ? centre - half : centre + half;
    };
    Tray tray;
    tray.min = {face("wallL", 0, false), face("floor", 1, false), face("wallB", 2, false)};
    tray.max = {face("wallR", 0, true), 1e9f, face("wallT", 2, true)};
    return tray;
  }
  bool Holds(glm::vec3 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.z >= min.z && p.z <= max.z;
  }
};

struct Pile {
  engine::GameObject* field = nullptr;
  Tray tray;
  std::vector<engine::RigidBody*> bodies;
};

// The peer shapes, each placed before its body joins the world (as a scene built in code is).
engine::RigidBody* PeerElement(engine::GameObject& factory, int i, glm::vec3 at, glm::vec3 euler) {
  engine::GameObject* object = factory.CreateChild(fmt::format("peer{}", i));
  object->transform().SetPosition(at);
  object->transform().SetEulerAngles(euler);
  engine::Collider* collider = nullptr;
  switch (i % 3) {
    case 0:
      collider = object->AddComponent<engine::BoxCollider>();
      static_cast<engine::BoxCollider*>(collider)->SetSize(glm::vec3(0.8f));
      break;
    case 1:
      collider = object->AddComponent<engine::SphereCollider>();
      static_cast<engine::SphereCollider*>(collider)->SetRadius(0.4f);
      collider->SetRollingFriction(0.03f);
      break;
    default: {
      auto* hull = object->AddComponent<engine::MeshCollider>();
      hull->SetMaxPoints(32);
      hull->SetPoints(Prism(16, 0.4f, 0.8f));
      collider = hull;
      break;
    }
  }
  // The game's element surface and drag, so both sets settle alike.
  collider->SetFriction(0.6f);
  collider->SetRestitution(0.05f);
  auto* body = object->AddComponent<engine::RigidBody>();
  body->SetMass(1.0f);
  body->SetDrag(0.05f);
  body->SetAngularDrag(0.35f);
  return body;
}

Pile Drop(const Options& options, engine::Physics& physics) {
  engine::AssetStore& store = engine::AssetStore::Current();
  Pile pile;
  {
    // The bar and the spawner ask for the game's facade, which a bare pile does without.
    engine::Log::Sink keep = engine::Log::SetSink(nullptr);
    engine::Log::SetSink([&keep](engine::LogLevel level, std::string_view line) {
      if (line.find("no facade to listen to") == std::string_view::npos && keep) keep(level, line);
    });
    pile.field = store.Instantiate("module/fight/FightView");
    engine::Log::SetSink(std::move(keep));
  }
  if (pile.field == nullptr) Usage("no play field template in the asset root (build glintbox_assets)");
  pile.tray = Tray::Of(*pile.field);
  engine::GameObject* factory = pile.field->Find("factory");
  const bool spread = options.band == Band::kSpread;
  const float top = 8.0f + (spread ? std::max(2.0f, static_cast<float>(options.n) * 0.512f / 7.5f) : 2.0f);
  std::mt19937 random(kSeed);
  std::uniform_real_distribution<float> x(-2.5f, 2.5f), y(8.0f, top), z(-3.0f, 3.0f), turn(0.0f, 360.0f);
  for (int i = 0; i < options.n; ++i) {
    glm::vec3 at(x(random), y(random), z(random));
    glm::vec3 euler(turn(random), turn(random), turn(random));
    if (!options.game) {
      pile.bodies.push_back(PeerElement(*factory, i, at, euler));
      continue;
    }
    // As a level does: the kind's template, then scaled and placed.
    int kind = i / 3 % 120 + 1;
    engine::GameObject* element = store.Instantiate("element/" + std::to_string(kind), factory);
    if (element == nullptr) Usage(fmt::format("no template for element kind {}", kind));
    element->transform().SetLocalScale(glm::vec3(kGameScale));
    element->transform().SetPosition(at);
    element->transform().SetEulerAngles(euler);
    pile.bodies.push_back(element->GetComponent<engine::RigidBody>());
  }
  if (options.band == Band::kDrop) engine::LiftApart(pile.bodies);
  // The level build hands the placed pile to the world before its first frame.
  physics.SyncTransforms();
  return pile;
}

// The thread's own time: on a busy machine, time spent waiting for a core does not count.
double ThreadMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// Kept out of line so a profiler can count what the timed steps alone cost.
[[gnu::noinline]] double TimedStep(engine::Physics& physics) {
  double start = ThreadMs();
  physics.OnFixedStep(kStep);
  return ThreadMs() - start;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  engine::Log::SetMinimumLevel(engine::LogLevel::kWarning);
  engine::RuntimeOptions runtime;
  runtime.width = 1080;
  runtime.height = 2160;
  runtime.seed = 1;
  engine::HeadlessDriver driver(runtime);
  // The field's own components fit its walls and camera to the screen.
  modules::RegisterGameComponents(engine::ComponentRegistry::Global());
  engine::Physics& physics = driver.runtime().Get<engine::Physics>();
  Pile pile = Drop(options, physics);

  std::vector<char> escaped(pile.bodies.size(), 0);
  int step = 0;
  // The first step a body is outside the tray names it on stderr.
  auto count_escapes = [&] {
    ++step;
    for (std::size_t i = 0; i < pile.bodies.size(); ++i) {
      const engine::RigidBody& body = *pile.bodies[i];
      if (escaped[i] || pile.tray.Holds(body.position())) continue;
      escaped[i] = 1;
      const glm::vec3 p = body.position(), v = body.velocity(), w = body.angularVelocity();
      std::fprintf(
          stderr,
          "glint_pile: %s left the tray in step %d at (%.3f, %.3f, %.3f), moving (%.2f, %.2f, %.2f), "
          "turning (%.2f, %.2f, %.2f)\n",
          body.gameObject().name().c_str(), step, p.x, p.y, p.z, v.x, v.y, v.z, w.x, w.y, w.z);
    }
  };
  std::vector<double> steps;
  for (int i = 0; i < options.steps; ++i) {
    steps.push_back(TimedStep(physics));
    count_escapes();
  }
  const double first = steps.front();
  double mean = 0;
  for (double s : steps) mean += s;
  mean /= static_cast<double>(steps.size());
  std::vector<double> sorted = steps;
  std::sort(sorted.begin(), sorted.end());
  const double p95 = sorted[std::min(sorted.size() - 1,
                                     static_cast<std::size_t>(0.95 * static_cast<double>(sorted.size())))];
  const double worst = sorted.back();

  for (int i = 0; i < kMaxSettleSteps && physics.awakeBodyCount() > 0; ++i) {
    physics.OnFixedStep(kStep);
    count_escapes();
  }
  int asleep = 0;
  for (const engine::RigidBody* body : pile.bodies) asleep += body->IsSleeping() ? 1 : 0;
  double rest = 0;
  for (int i = 0; i < kRestSteps; ++i) rest += TimedStep(physics);
  rest /= kRestSteps;

  // Taps spread over the part of the screen that shows the floor.
  engine::Camera* camera = pile.field->Find("camera")->GetComponent<engine::Camera>();
  glm::vec3 near_left = camera->WorldToScreenPoint({pile.tray.min.x, 0, pile.tray.min.z});
  glm::vec3 far_right = camera->WorldToScreenPoint({pile.tray.max.x, 0, pile.tray.max.z});
  std::mt19937 taps(kSeed);
  std::uniform_real_distribution<float> tap_x(std::min(near_left.x, far_right.x),
                                              std::max(near_left.x, far_right.x));
  std::uniform_real_distribution<float> tap_y(std::min(near_left.y, far_right.y),
                                              std::max(near_left.y, far_right.y));
  std::vector<engine::Ray> rays;
  for (int i = 0; i < kRays; ++i) rays.push_back(camera->ScreenPointToRay({tap_x(taps), tap_y(taps)}));
  const float reach = camera->farClipPlane() - camera->nearClipPlane();
  int hits = 0;
  double start = ThreadMs();
  for (const engine::Ray& ray : rays) hits += physics.Raycast(ray, reach) ? 1 : 0;
  const double ray_us = (ThreadMs() - start) * 1e3 / kRays;

  int gone = 0;
  for (char e : escaped) gone += e;
  std::printf(
      "{\"n\": %d, \"band\": \"%s\", \"shapes\": \"%s\", \"steps\": %d, \"mean_ms\": %.3f, \"p95_ms\": %.3f, "
      "\"max_ms\": %.3f, \"first_ms\": %.3f, \"rest_ms\": %.4f, \"ray_us\": %.2f, \"hits\": %d, \"asleep\": "
      "%d, "
      "\"escaped\": %d}\n",
      options.n, BandName(options.band), options.game ? "game" : "peer", options.steps, mean, p95, worst,
      first, rest, ray_us, hits, asleep, gone);
  return 0;
}
