#include <gtest/gtest.h>

#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "engine/platform/key_value_store.h"

namespace {

// The contracts a programmer can break and must hear about at once. They are assertions, so
// these tests are built only where assertions are compiled in (the Checked build CI runs).
#ifndef NDEBUG

TEST(ContractDeathTest, DereferencingAnEmptyOrDestroyedRefStops) {
  engine::Ref<engine::GameObject> empty;
  EXPECT_DEATH((void)empty->name(), "Ref dereferenced while empty or destroyed");

  engine::HeadlessDriver driver;
  engine::Ref<engine::GameObject> gone = driver.scene().CreateObject("gone");
  engine::Destroy(gone.Get());
  driver.Advance(1);
  ASSERT_FALSE(gone);
  EXPECT_DEATH((void)(*gone).name(), "Ref dereferenced while empty or destroyed");
}

TEST(ContractDeathTest, ASubsystemAskedForWithoutARuntimeStops) {
  ASSERT_EQ(engine::Runtime::Current(), nullptr);
  EXPECT_DEATH(engine::AssetStore::Current(), "AssetStore::Current needs a Runtime");
  EXPECT_DEATH(engine::KeyValueStore::Current(), "KeyValueStore::Current needs a runtime");
  EXPECT_DEATH(engine::Physics::Current(), "Physics::Current needs a live Runtime");
}

#endif  // NDEBUG

}  // namespace
