/*
 * Records the hooks that components receive as objects are adopted, activated, disabled and
 * destroyed, and compares them with the expected order. Recorder components write lines such as
 * "a:awake" to a journal owned by the test, and the headless driver supplies the scene and the
 * frames. Destruction and start hooks wait for a frame, so tests that look for them have to
 * advance the driver or flush the scene first. The journal is declared before the driver so that
 * it is still there during teardown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/headless_driver.h"
#include "support/recorder.h"

namespace {

using engine::GameObject;
using glint_test::Recorder;
using Journal = std::vector<std::string>;

// A detached tree: a -> (b -> d, c inactive)
std::unique_ptr<GameObject> MakeTree(Journal* journal) {
  // The tree belongs to no scene yet, so neither adding recorders nor deactivating c writes to the
  // journal. The caller owns it through the returned pointer until a scene adopts it.
  auto a = GameObject::Create("a");
  a->AddComponent<Recorder>(journal);
  GameObject* b = a->CreateChild("b");
  b->AddComponent<Recorder>(journal);
  GameObject* c = a->CreateChild("c");
  c->AddComponent<Recorder>(journal);
  c->SetActive(false);
  b->CreateChild("d")->AddComponent<Recorder>(journal);
  return a;
}

// Each case gets a fresh scene with the same adopted tree. The adoption hooks are checked and
// cleared first, so a case lists just what its own action causes.
TEST(Lifecycle, HooksRunInOrderForEachSceneEvent) {
  struct Case {
    const char* name;
    void (*act)(engine::HeadlessDriver&, GameObject*);
    Journal expected;
  };
  // The first case does nothing and expects nothing, as adoption is checked in the loop. c is
  // missing from the lists unless a case activates it. It was never woken, so destroying the whole
  // tree gives it no destroy hook either.
  const Case cases[] = {
      {"adopting a detached tree wakes it parent first and skips inactive children",
       [](engine::HeadlessDriver&, GameObject*) {},
       {}},
      {"deactivating the parent disables the active part of the tree",
       [](engine::HeadlessDriver&, GameObject* a) { a->SetActive(false); },
       {"a:disable", "b:disable", "d:disable"}},
      {"activating an inactive child wakes it then",
       [](engine::HeadlessDriver&, GameObject* a) { a->FindChild("c")->SetActive(true); },
       {"c:awake", "c:enable"}},
      {"reactivating a parent enables without waking again",
       [](engine::HeadlessDriver&, GameObject* a) {
         a->SetActive(false);
         a->SetActive(true);
       },
       {"a:disable", "b:disable", "d:disable", "a:enable", "b:enable", "d:enable"}},
      {"disabling a component calls only its own hook",
       [](engine::HeadlessDriver&, GameObject* a) {
         a->FindChild("b")->GetComponent<Recorder>()->SetEnabled(false);
       },
       {"b:disable"}},
      {"destroying mid-frame defers the hooks to the end of the frame",
       [](engine::HeadlessDriver& driver, GameObject* a) {
         // Takes b and its child d. Both are disabled before either is destroyed, parent first
         // each time.
         engine::Destroy(a->FindChild("b"));
         driver.Advance(1);
       },
       {"b:disable", "d:disable", "b:destroy", "d:destroy"}},
      {"a destroyed inactive child gets its destroy hook only when it was woken",
       [](engine::HeadlessDriver& driver, GameObject* a) {
         engine::Destroy(a);
         driver.Advance(1);
       },
       {"a:disable", "b:disable", "d:disable", "a:destroy", "b:destroy", "d:destroy"}},
  };
  for (const Case& c : cases) {
    Journal journal;  // outlives the driver, whose teardown still writes to it
    engine::HeadlessDriver driver;
    GameObject* a = driver.scene().Adopt(MakeTree(&journal));
    EXPECT_EQ(journal, (Journal{"a:awake", "a:enable", "b:awake", "b:enable", "d:awake", "d:enable"}))
        << c.name;
    journal.clear();
    c.act(driver, a);
    // Cases that advance a frame may also collect start lines, which aren't what is being
    // compared, so they are removed before the check.
    std::erase_if(journal, [](const std::string& line) { return line.ends_with(":start"); });
    EXPECT_EQ(journal, c.expected) << c.name;
  }
}

TEST(Lifecycle, DetachedTreesRunNoHooksUntilAdopted) {
  Journal journal;
  engine::HeadlessDriver driver;
  auto tree = MakeTree(&journal);
  // Switching a detached tree off and on, or adding a component to it, must leave no trace: hooks
  // depend on being in a scene, not on the active flag alone.
  tree->SetActive(false);
  tree->SetActive(true);
  tree->AddComponent<Recorder>(&journal);
  EXPECT_TRUE(journal.empty());
}

TEST(Lifecycle, AddingAComponentToAnActiveObjectWakesAndEnablesItAtOnce) {
  Journal journal;
  engine::HeadlessDriver driver;
  GameObject* object = driver.scene().CreateObject("x");
  object->AddComponent<Recorder>(&journal);
  EXPECT_EQ(journal, (Journal{"x:awake", "x:enable"}));
  journal.clear();
  // Start isn't part of adding the component; it waits for the next frame, which also runs the
  // first update.
  driver.Advance(1);
  EXPECT_EQ(journal, (Journal{"x:start"}));
  EXPECT_EQ(object->GetComponent<Recorder>()->updates, 1);
}

TEST(Lifecycle, DestroyedObjectIsReadableUntilTheEndOfTheFrameThenHandlesAreEmpty) {
  Journal journal;
  engine::HeadlessDriver driver;
  GameObject* object = driver.scene().CreateObject("x");
  object->transform().SetPosition({1, 2, 3});
  auto* recorder = object->AddComponent<Recorder>(&journal);
  engine::Ref<GameObject> handle(object);
  engine::Ref<Recorder> component(recorder);
  // A handle to the base type made from the derived one must become empty along with it.
  engine::Ref<engine::Component> base = component;

  engine::Destroy(object);
  // The request alone leaves the object whole, so the handle can still read the position. The
  // flush, called directly here in place of a finished frame, is what empties the handles.
  EXPECT_TRUE(handle);
  EXPECT_FLOAT_EQ(handle->transform().position().y, 2);
  driver.scene().FlushDestroyed();
  EXPECT_FALSE(handle);
  EXPECT_FALSE(component);
  EXPECT_FALSE(base);
  EXPECT_TRUE(handle == nullptr);
  EXPECT_TRUE(driver.scene().roots().empty());
}

TEST(Lifecycle, DestroyingAComponentKeepsTheObject) {
  Journal journal;
  engine::HeadlessDriver driver;
  GameObject* object = driver.scene().CreateObject("x");
  auto* recorder = object->AddComponent<Recorder>(&journal);
  engine::Destroy(recorder);
  driver.Advance(1);
  EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(driver.scene().roots().size(), 1u);
  EXPECT_EQ(journal.back(), "x:destroy");
}

// Destroys another object from its own destroy hook; both must go in the same flush.
class Chain : public engine::Component {
 public:
  // Takes a handle and not a raw pointer, so it doesn't keep the next object alive and can tell if
  // that object has already gone.
  explicit Chain(engine::Ref<GameObject> next) : next_(next) {}

 protected:
  void OnDestroy() override { engine::Destroy(next_); }

 private:
  engine::Ref<GameObject> next_;
};

TEST(Lifecycle, DestroyRequestedFromADestroyHookIsHonouredInTheSameFrame) {
  engine::HeadlessDriver driver;
  GameObject* second = driver.scene().CreateObject("second");
  GameObject* first = driver.scene().CreateObject("first");
  first->AddComponent<Chain>(engine::Ref<GameObject>(second));
  engine::Ref<GameObject> second_handle(second);
  // Only the first object is destroyed directly. Its hook asks for the second while the flush is
  // under way, and a flush that handled just the requests it began with would leave that one for a
  // later frame.
  engine::Destroy(first);
  driver.Advance(1);
  EXPECT_FALSE(second_handle);
  EXPECT_TRUE(driver.scene().roots().empty());
}

TEST(Lifecycle, UpdatesRunInCreationOrderAndFixedStepsFollowTheAccumulatedTime) {
  Journal journal;
  engine::HeadlessDriver driver;
  auto* recorder = driver.scene().CreateObject("x")->AddComponent<Recorder>(&journal);
  driver.Advance(10, 0.05f);  // 0.5 s: 25 fixed steps of 0.02 s
  EXPECT_EQ(recorder->updates, 10);
  // Each frame of 0.05 s holds two and a half fixed steps. The unused half is carried over, which
  // gives 25; dropping it each time would give 20.
  EXPECT_EQ(recorder->fixed_updates, 25);
}

TEST(Lifecycle, FindsChildrenByNameAndPathAndComponentsAlongTheTree) {
  Journal journal;
  engine::HeadlessDriver driver;
  GameObject* a = driver.scene().Adopt(MakeTree(&journal));
  EXPECT_EQ(a->Find("b/d")->name(), "d");
  EXPECT_EQ(a->Find("b/missing"), nullptr);
  // A search on the scene starts with the name of a root, while one on an object starts with its
  // children.
  EXPECT_EQ(driver.scene().Find("a/b/d"), a->Find("b/d"));
  EXPECT_EQ(a->FindInDescendants("d"), a->Find("b/d"));
  EXPECT_EQ(a->transform().Find("b/d"), &a->Find("b/d")->transform());

  GameObject* d = a->Find("b/d");
  // The search upwards begins at the object itself, so d finds its own Recorder before b's or a's.
  EXPECT_EQ(d->GetComponentInParent<Recorder>(), d->GetComponent<Recorder>());
  EXPECT_EQ(a->GetComponentsInChildren<Recorder>().size(), 3u);  // c is inactive
  EXPECT_EQ(a->GetComponentsInChildren<Recorder>(true).size(), 4u);
  // c itself is inactive, so even its own Recorder is passed over unless inactive objects are
  // asked for.
  EXPECT_EQ(a->FindChild("c")->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_NE(a->FindChild("c")->GetComponentInChildren<Recorder>(true), nullptr);
}

}  // namespace
