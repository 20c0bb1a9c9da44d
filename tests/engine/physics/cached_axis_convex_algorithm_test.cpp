#include "engine/physics/cached_axis_convex_algorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <btBulletCollisionCommon.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <random>

namespace {

using engine::CachedAxisConvexAlgorithm;

// A flat hexagonal prism, 0.8 across and 0.3 thick, with a 0.04 margin like the elements'.
std::unique_ptr<btConvexHullShape> Hexagon() {
  auto hull = std::make_unique<btConvexHullShape>();
  // The twelve corners sit at radius 0.36 and height 0.11 from the centre. Bullet adds the margin
  // of 0.04 outside them, which gives half sizes of 0.40 and 0.15; the poses in the tests below
  // are worked out from these two numbers.
  for (int i = 0; i < 6; ++i) {
    float angle = static_cast<float>(i) * SIMD_PI / 3;
    for (float y : {-0.11f, 0.11f})
      hull->addPoint(btVector3(0.36f * std::cos(angle), y, 0.36f * std::sin(angle)), false);
  }
  hull->setMargin(0.04f);
  // The points were added with false, which skips the bounds update for each one, so the cached
  // local box has to be computed here, once all of them are in.
  hull->recalcLocalAabb();
  return hull;
}

// Holds the extremes over all contact points after one step. Bullet's distance is negative where
// shapes overlap, so the deepest point is the one with the smallest distance. Without contacts the
// fields keep their start values, with highest_on_b below lowest_y_on_b, so look at points before
// trusting the others.
struct Found {
  int points = 0;
  btScalar deepest = BT_LARGE_FLOAT;
  btVector3 normal{0, 0, 0};  // of the deepest point, from b towards a
  btVector3 lowest_on_b{0, 0, 0};
  btScalar highest_on_b = -BT_LARGE_FLOAT;
  btScalar lowest_y_on_b = BT_LARGE_FLOAT;
};

// One pair run through whichever algorithm a dispatcher picks for it, step after step.
class Pair {
 public:
  // The algorithm is picked once, here, and each Step reuses that instance, so whatever it
  // remembers from one step is there in the next. The dispatcher and both objects are held by
  // reference and must outlive the Pair.
  Pair(btCollisionDispatcher& dispatcher, btCollisionObject& a, btCollisionObject& b)
      : dispatcher_(dispatcher), a_(a), b_(b) {
    btCollisionObjectWrapper wa(nullptr, a.getCollisionShape(), &a, a.getWorldTransform(), -1, -1);
    btCollisionObjectWrapper wb(nullptr, b.getCollisionShape(), &b, b.getWorldTransform(), -1, -1);
    algorithm_ = dispatcher.findAlgorithm(&wa, &wb, nullptr, BT_CONTACT_POINT_ALGORITHMS);
  }
  ~Pair() {
    // The memory belongs to the dispatcher, so a plain delete would not fit: the destructor is
    // called by hand and the memory then goes back to the dispatcher it came from. A copied Pair
    // would do both twice, hence the deleted copy operations.
    algorithm_->~btCollisionAlgorithm();
    dispatcher_.freeCollisionAlgorithm(algorithm_);
  }
  Pair(const Pair&) = delete;
  Pair& operator=(const Pair&) = delete;

  btCollisionAlgorithm& algorithm() { return *algorithm_; }

  Found Step() {
    btCollisionObjectWrapper wa(nullptr, a_.getCollisionShape(), &a_, a_.getWorldTransform(), -1, -1);
    btCollisionObjectWrapper wb(nullptr, b_.getCollisionShape(), &b_, b_.getWorldTransform(), -1, -1);
    btManifoldResult result(&wa, &wb);
    btDispatcherInfo info;
    algorithm_->processCollision(&wa, &wb, info, &result);
    btManifoldArray manifolds;
    algorithm_->getAllContactManifolds(manifolds);
    Found found;
    for (int m = 0; m < manifolds.size(); ++m) {
      btPersistentManifold* manifold = manifolds[m];
      // A manifold may hold the two objects in the opposite order. Bullet's normal points from its
      // body 1 towards its body 0, so for a swapped manifold the point on b is Bullet's point on
      // A, and the normal is negated to keep running from b towards a.
      bool swapped = manifold->getBody0() != &a_;
      for (int i = 0; i < manifold->getNumContacts(); ++i) {
        const btManifoldPoint& point = manifold->getContactPoint(i);
        ++found.points;
        btVector3 on_b = swapped ? point.m_positionWorldOnA : point.m_positionWorldOnB;
        found.highest_on_b = btMax(found.highest_on_b, on_b.y());
        found.lowest_y_on_b = btMin(found.lowest_y_on_b, on_b.y());
        if (point.getDistance() < found.deepest) {
          found.deepest = point.getDistance();
          found.normal = swapped ? -point.m_normalWorldOnB : point.m_normalWorldOnB;
        }
      }
    }
    return found;
  }

 private:
  btCollisionDispatcher& dispatcher_;
  btCollisionObject& a_;
  btCollisionObject& b_;
  btCollisionAlgorithm* algorithm_ = nullptr;
};

// Bullet's stock dispatcher next to one that uses our algorithm.
struct Dispatchers {
  // The order of the members matters: the dispatchers are built from configuration, and create
  // from depth_solver. Destruction runs in reverse, so each source outlives what was built from
  // it.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher stock{&configuration};
  btCollisionDispatcher ours{&configuration};
  btGjkEpaPenetrationDepthSolver depth_solver;
  CachedAxisConvexAlgorithm::CreateFunc create{depth_solver};

  Dispatchers() { CachedAxisConvexAlgorithm::Register(ours, create); }
};

// Two hexagons, each with a collision object; b at the origin.
struct TwoHexagons {
  // The collision objects keep plain pointers to these shapes, so the shapes are declared first
  // and destroyed last.
  std::unique_ptr<btConvexHullShape> shape_a = Hexagon(), shape_b = Hexagon();
  btCollisionObject a, b;

  TwoHexagons() {
    a.setCollisionShape(shape_a.get());
    b.setCollisionShape(shape_b.get());
  }
};

btTransform Pose(btVector3 at, btQuaternion turn = btQuaternion::getIdentity()) {
  return btTransform(turn, at);
}

// Draws in a fixed order (arguments of one call are evaluated in an order each compiler picks).
btQuaternion RandomTurn(std::mt19937& random) {
  std::uniform_real_distribution<float> angle(-SIMD_PI, SIMD_PI);
  const float roll = angle(random);
  const float pitch = angle(random);
  const float yaw = angle(random);
  return btQuaternion(yaw, pitch, roll);
}

// A hexagon and a static box whose top face is y = 0.
struct OverASlab {
  explicit OverASlab(btVector3 half) : shape(half) {
    slab.setCollisionShape(&shape);
    slab.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    slab.setWorldTransform(Pose({0, -half.y(), 0}));
    piece.setCollisionShape(hexagon.get());
  }
  std::unique_ptr<btConvexHullShape> hexagon = Hexagon();
  btBoxShape shape;
  btCollisionObject slab, piece;
};

// Holds what our algorithm found against what Bullet's own found for the same pair: no contact
// where Bullet has none, else the same depth and normal. True when Bullet found a contact.
bool ExpectSameAsBullet(const Found& expected, const Found& got, const std::string& where) {
  if (expected.points == 0) {
    EXPECT_EQ(got.points, 0) << where;
    return false;
  }
  EXPECT_GT(got.points, 0) << where;
  if (got.points == 0) return true;
  EXPECT_NEAR(got.deepest, expected.deepest, 0.01f) << where;
  EXPECT_GT(got.normal.dot(expected.normal), 0.97f) << where;
  return true;
}

TEST(CachedAxisConvexAlgorithm, FindsTheSameContactsAsBulletAcrossRandomPoses) {
  Dispatchers dispatchers;
  std::unique_ptr<btConvexHullShape> hexagon_a = Hexagon(), hexagon_b = Hexagon();
  btBoxShape box(btVector3(0.3f, 0.2f, 0.25f));
  btCapsuleShape capsule(0.2f, 0.4f);
  struct Case {
    const char* name;
    btCollisionShape* b;
  };
  const Case cases[] = {{"hull-hull", hexagon_b.get()}, {"hull-box", &box}, {"hull-capsule", &capsule}};
  std::mt19937 random(7);
  std::uniform_real_distribution<float> spread(-0.9f, 0.9f);
  for (const Case& c : cases) {
    int touching = 0, apart = 0;
    for (int trial = 0; trial < 300; ++trial) {
      btCollisionObject a, b;
      // Moving bodies: contacts with static boxes are told apart below.
      a.setCollisionFlags(0);
      b.setCollisionFlags(0);
      a.setCollisionShape(hexagon_a.get());
      b.setCollisionShape(c.b);
      const btQuaternion turn_a = RandomTurn(random);
      const btVector3 at_a{spread(random), spread(random), spread(random)};
      a.setWorldTransform(Pose(at_a, turn_a));
      b.setWorldTransform(Pose({0, 0, 0}, RandomTurn(random)));
      Pair stock(dispatchers.stock, a, b);
      Pair ours(dispatchers.ours, a, b);
      ASSERT_NE(dynamic_cast<CachedAxisConvexAlgorithm*>(&ours.algorithm()), nullptr) << c.name;
      Found expected = stock.Step();
      Found got = ours.Step();
      std::string where =
          fmt::format("{} trial {}: Bullet's deepest {:.4f}", c.name, trial, expected.deepest);
      ++(ExpectSameAsBullet(expected, got, where) ? touching : apart);
    }
    EXPECT_GT(touching, 50) << c.name << ": the poses cover touching pairs";
    EXPECT_GT(apart, 50) << c.name << ": and pairs that are apart";
  }
}

// Both Pairs live through the whole loop here, so what the algorithm kept from earlier steps meets
// a slightly changed pose each time.
TEST(CachedAxisConvexAlgorithm, AMovingPairNeverMissesAContactItsRememberedAxisWouldHide) {
  Dispatchers dispatchers;
  TwoHexagons hexagons;
  btCollisionObject& a = hexagons.a;
  btCollisionObject& b = hexagons.b;
  b.setWorldTransform(Pose({0, 0, 0}));
  a.setWorldTransform(Pose({1.2f, 0, 0}));
  Pair stock(dispatchers.stock, a, b);
  Pair ours(dispatchers.ours, a, b);
  // a wanders and tumbles around b, in and out of contact, a little each step.
  std::mt19937 random(3);
  std::uniform_real_distribution<float> jitter(-0.03f, 0.03f);
  btVector3 at(1.2f, 0, 0);
  btQuaternion turn = btQuaternion::getIdentity();
  int touching_steps = 0;
  for (int step = 0; step < 2000; ++step) {
    float t = static_cast<float>(step) * 0.01f;
    at = btVector3(0.75f * std::cos(t) + 0.2f * std::sin(3 * t), 0.5f * std::sin(2.3f * t),
                   0.75f * std::sin(t)) +
         btVector3(jitter(random), jitter(random), jitter(random));
    // 0.02 radians a step adds up to 40 over the 2000 steps, a little more than six turns, so many
    // different faces, edges and corners come to face b.
    turn = turn * btQuaternion(btVector3(1, 2, 3).normalized(), 0.02f);
    a.setWorldTransform(Pose(at, turn));
    Found expected = stock.Step();
    Found got = ours.Step();
    // Bullet keeps contacts from earlier steps until they drift too far; compare what this step
    // finds at its deepest.
    if (expected.points > 0 && expected.deepest < -0.005f) {
      ++touching_steps;
      ASSERT_GT(got.points, 0) << "step " << step << ": Bullet finds a contact " << expected.deepest
                               << " deep";
      EXPECT_LT(got.deepest, 0.0f) << "step " << step;
    }
    // The reverse check: where Bullet holds no contact, there must be none here either. Steps
    // where Bullet has points but none deeper than 0.005 are left unchecked, as the two may differ
    // on a grazing touch.
    if (expected.points == 0) {
      EXPECT_EQ(got.points, 0) << "step " << step;
    }
  }
  EXPECT_GT(touching_steps, 200);
}

TEST(CachedAxisConvexAlgorithm, AHullLyingOnAStaticBoxTouchesItAtEveryLowCorner) {
  Dispatchers dispatchers;
  OverASlab scene({5, 1, 5});
  btCollisionObject& floor = scene.slab;
  btCollisionObject& piece = scene.piece;

  struct Case {
    const char* name;
    btTransform pose;
    int points;
    btScalar up;  // the normal's y, from the floor towards the piece
  };
  const btQuaternion rim_down =
      btQuaternion(btVector3(1, 0, 0), SIMD_HALF_PI) * btQuaternion(btVector3(0, 1, 0), SIMD_PI / 6);
  const Case cases[] = {
      // Flat, 0.01 deep: all six low corners touch; the manifold keeps four of them.
      {"flat", Pose({0.5f, 0.14f, 0}), 4, 1},
      // Tilted 10 degrees: the two low corners.
      {"tilted", Pose({0, 0.2f, 0}, btQuaternion(btVector3(1, 0, 0), 0.17f)), 2, 1},
      // Standing on its rim with a corner down: both ends of that corner's edge.
      {"on its rim", Pose({0, 0.39f, 0}, rim_down), 2, 1},
      // Turned 45 degrees against the floor's (rounded) edge: not a face contact, one point from the
      // search.
      {"against the edge", Pose({5.085f, 0.085f, 0}, btQuaternion(btVector3(0, 0, 1), -SIMD_PI / 4)), 1,
       0.7071f},
  };
  for (const Case& c : cases) {
    for (bool piece_first : {true, false}) {
      piece.setWorldTransform(c.pose);
      btCollisionObject& a = piece_first ? piece : floor;
      btCollisionObject& b = piece_first ? floor : piece;
      Pair pair(dispatchers.ours, a, b);
      Found found = pair.Step();
      std::string where = fmt::format("{}, {} first", c.name, piece_first ? "piece" : "floor");
      EXPECT_EQ(found.points, c.points) << where;
      EXPECT_LT(found.deepest, 0.0f) << where;
      btVector3 up = piece_first ? found.normal : -found.normal;
      EXPECT_NEAR(up.y(), c.up, 0.01f) << where;
      if (piece_first && c.up == 1) {
        EXPECT_NEAR(found.highest_on_b, 0.0f, 1e-4f) << where << ": contacts lie on the floor's top";
        EXPECT_NEAR(found.lowest_y_on_b, 0.0f, 1e-4f) << where;
      }
    }
  }
}

// Over a face of a static box the pair is met without a search; it must meet it as Bullet does,
// on the top and bottom faces and on the sides, whichever of the pair comes first.
TEST(CachedAxisConvexAlgorithm, AHullOverAStaticBoxsFaceMeetsItAsBulletDoes) {
  Dispatchers dispatchers;
  OverASlab scene({3, 1, 2});  // x -3..3, y -2..0, z -2..2
  btCollisionObject& slab = scene.slab;
  btCollisionObject& piece = scene.piece;
  struct Face {
    const char* name;
    btVector3 normal;
    btScalar at;       // where the face is along its normal
    btVector3 spread;  // how far the piece wanders along the face
  };
  const Face faces[] = {{"top", {0, 1, 0}, 0, {2.4f, 0, 1.4f}},
                        {"bottom", {0, -1, 0}, 2, {2.4f, 0, 1.4f}},
                        {"right", {1, 0, 0}, 3, {0, 0.4f, 1.4f}},
                        {"front", {0, 0, -1}, 2, {2.4f, 0.4f, 0}}};
  std::mt19937 random(5);
  std::uniform_real_distribution<float> unit(-1, 1), height(-0.08f, 0.5f);
  for (const Face& face : faces) {
    int touching = 0;
    for (int trial = 0; trial < 200; ++trial) {
      btVector3 at = face.normal * (face.at + height(random)) +
                     btVector3(unit(random), unit(random), unit(random)) * face.spread;
      if (face.normal.y() == 0) at.setY(at.y() - 1);  // beside the slab's middle
      piece.setWorldTransform(Pose(at, RandomTurn(random)));
      for (bool piece_first : {true, false}) {
        btCollisionObject& a = piece_first ? piece : slab;
        btCollisionObject& b = piece_first ? slab : piece;
        Pair stock(dispatchers.stock, a, b);
        Pair ours(dispatchers.ours, a, b);
        Found expected = stock.Step();
        Found got = ours.Step();
        std::string where = fmt::format("{} face, trial {}, {} first: Bullet's deepest {:.4f}", face.name,
                                        trial, piece_first ? "piece" : "slab", expected.deepest);
        if (ExpectSameAsBullet(expected, got, where)) ++touching;
      }
    }
    EXPECT_GT(touching, 60) << face.name << ": the poses cover touching pairs";
  }
}

// A pair that has hardly moved keeps its contacts, refreshed where they are; once it has
// shifted it is searched again and finds what Bullet finds.
TEST(CachedAxisConvexAlgorithm, AStillPairKeepsItsContactsAndAShiftedOneIsSearchedAgain) {
  Dispatchers dispatchers;
  TwoHexagons hexagons;
  hexagons.b.setWorldTransform(Pose({0, 0, 0}));
  hexagons.a.setWorldTransform(Pose({0.1f, 0.29f, 0}));  // 0.01 into b, flat on it
  Pair stock(dispatchers.stock, hexagons.a, hexagons.b);
  Pair ours(dispatchers.ours, hexagons.a, hexagons.b);
  Found first = ours.Step();
  ASSERT_GT(first.points, 0);
  EXPECT_NEAR(first.deepest, stock.Step().deepest, 0.005f);
  // Sinks 0.003 deeper: the kept contacts are refreshed to the new depth.
  hexagons.a.setWorldTransform(Pose({0.1f, 0.287f, 0}));
  Found still = ours.Step();
  EXPECT_EQ(still.points, first.points);
  EXPECT_NEAR(still.deepest, first.deepest - 0.003f, 0.001f);
  // Tipped 10 degrees onto one side: searched again.
  hexagons.a.setWorldTransform(Pose({0.1f, 0.3f, 0}, btQuaternion(btVector3(1, 0, 0), 0.17f)));
  Found tipped = ours.Step();
  Pair fresh(dispatchers.stock, hexagons.a, hexagons.b);
  Found expected = fresh.Step();
  ASSERT_GT(tipped.points, 0);
  EXPECT_NEAR(tipped.deepest, expected.deepest, 0.01f);
  EXPECT_GT(tipped.normal.dot(expected.normal), 0.97f);
}

TEST(CachedAxisConvexAlgorithm, PairsThatNeverTouchHoldNoManifold) {
  Dispatchers dispatchers;
  TwoHexagons hexagons;
  btCollisionObject& a = hexagons.a;
  btCollisionObject& b = hexagons.b;
  // Their boxes overlap, their shapes are 0.2 apart.
  a.setWorldTransform(Pose({0, 0.5f, 0}));
  b.setWorldTransform(Pose({0, 0, 0}));
  int before = dispatchers.ours.getNumManifolds();
  {
    Pair pair(dispatchers.ours, a, b);
    for (int step = 0; step < 3; ++step) EXPECT_EQ(pair.Step().points, 0);
    EXPECT_EQ(dispatchers.ours.getNumManifolds(), before);
    // Two half thicknesses make 0.3, so centres 0.29 apart overlap by 0.01, and the 0.6 further
    // down leaves a gap of 0.3.
    a.setWorldTransform(Pose({0, 0.29f, 0}));
    EXPECT_GT(pair.Step().points, 0) << "once they touch, they have contacts";
    EXPECT_EQ(dispatchers.ours.getNumManifolds(), before + 1);
    a.setWorldTransform(Pose({0, 0.6f, 0}));
    EXPECT_EQ(pair.Step().points, 0);
    EXPECT_EQ(dispatchers.ours.getNumManifolds(), before) << "apart again, the manifold is returned";
  }
  // The inner scope has destroyed the Pair by now, so this counts what is left after its
  // destructor.
  EXPECT_EQ(dispatchers.ours.getNumManifolds(), before);
}

}  // namespace
