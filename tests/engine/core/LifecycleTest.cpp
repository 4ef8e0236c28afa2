/*
 * Drives a small world frame by frame and checks which component hooks run, in what order and at
 * which moment. Objects carry a Recorder that writes entries such as "a.Awake" into the fixture's
 * journal, and tests clear it between phases so that each expectation covers only what happened
 * since. Creating, activating and reparenting run Awake, OnEnable and OnDisable at once, without a
 * Step. Start, Update, LateUpdate and queued destruction wait for Step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/support/Recorder.h"
#include "tests/support/WorldFixture.h"

using engine::GameObject;
using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::Recorder;

namespace {

class LifecycleTest : public testing_support::WorldFixture {
 protected:
  // The parent goes in at creation, before the Recorder is added, so under an inactive parent the
  // Recorder is added asleep and writes nothing.
  GameObject& Make(const std::string& name, engine::Transform* parent = nullptr) {
    GameObject& go = GameObject::Create(name, parent);
    go.AddComponent<Recorder>(&journal);
    return go;
  }
  std::vector<std::string> journal;
};

TEST_F(LifecycleTest, FirstFramesRunHooksInTheDocumentedOrder) {
  Make("a");
  EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));
  journal.clear();
  Step();
  EXPECT_THAT(journal, ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
  journal.clear();
  // A second frame proves that Start runs once, not with every Update.
  Step();
  EXPECT_THAT(journal, ElementsAre("a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, ActivatingATreeWakesParentsBeforeChildren) {
  GameObject& parent = Make("parent");
  // Deactivated before the child exists, so the child is born asleep and the journal below holds
  // parent entries alone.
  parent.SetActive(false);
  Make("child", &parent.transform());
  EXPECT_THAT(journal, ElementsAre("parent.Awake", "parent.OnEnable", "parent.OnDisable"));
  journal.clear();

  // The child's first activation brings its delayed Awake, while the parent, already awake, gets
  // just OnEnable.
  parent.SetActive(true);
  EXPECT_THAT(journal, ElementsAre("parent.OnEnable", "child.Awake", "child.OnEnable"));
  journal.clear();

  parent.SetActive(false);
  EXPECT_THAT(journal, ElementsAre("parent.OnDisable", "child.OnDisable"));
  // The child's own flag stays true while the hierarchy makes it inactive, so the two must be kept
  // apart.
  EXPECT_FALSE(parent.transform().GetChild(0)->gameObject().activeInHierarchy());
  EXPECT_TRUE(parent.transform().GetChild(0)->gameObject().activeSelf());
}

TEST_F(LifecycleTest, ObjectCreatedInactiveWakesOnlyWhenActivated) {
  GameObject& holder = GameObject::Create("holder");
  holder.SetActive(false);
  GameObject& late = Make("late", &holder.transform());
  // Frames passing do not wake an object under an inactive parent; nothing is journalled until the
  // hierarchy changes.
  Step(3);
  EXPECT_THAT(journal, IsEmpty());
  late.transform().SetParent(nullptr);  // leaving the inactive parent activates it
  EXPECT_THAT(journal, ElementsAre("late.Awake", "late.OnEnable"));
}

// Spawns an object from inside its Update, once.
class Spawner : public engine::Component {
 public:
  explicit Spawner(std::vector<std::string>* journal = nullptr) : journal(journal) {}
  void Update() override {
    if (spawned) return;
    // Set before the creation; without this flag, each later Update would spawn another object and
    // add its entries to the journal.
    spawned = true;
    GameObject::Create("spawned").AddComponent<Recorder>(journal);
  }
  std::vector<std::string>* journal;
  bool spawned = false;
};

// Awake and OnEnable run inside the spawner's own Update, but Start waits for the second Step,
// where it comes ahead of the first Update.
TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
  GameObject::Create("spawner").AddComponent<Spawner>(&journal);
  Step();
  EXPECT_THAT(journal, ElementsAre("spawned.Awake", "spawned.OnEnable"))
      << "no per-frame hook before Start, not even this frame's LateUpdate";
  journal.clear();
  Step();
  EXPECT_THAT(journal, ElementsAre("spawned.Start", "spawned.Update", "spawned.LateUpdate"));
}

TEST_F(LifecycleTest, DisabledComponentStartsWhenFirstEnabled) {
  GameObject& go = GameObject::Create("c");
  auto& rec = go.AddComponent<Recorder>(&journal);
  // Disabled after Awake but before any frame, so the Step passes without Start, which stays owed
  // until the component is enabled.
  rec.SetEnabled(false);
  Step();
  EXPECT_THAT(journal, ElementsAre("c.Awake", "c.OnEnable", "c.OnDisable"));
  journal.clear();
  rec.SetEnabled(true);
  Step();
  EXPECT_THAT(journal, ElementsAre("c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameChildrenFirst) {
  GameObject& parent = Make("parent");
  Make("child", &parent.transform());
  Step();
  journal.clear();

  engine::Destroy(parent);
  engine::Destroy(parent);  // twice is harmless
  EXPECT_TRUE(parent.activeInHierarchy()) << "still alive until the end of the frame";
  engine::Ref<GameObject> ref(&parent);
  Step();
  // Update runs for both objects before either LateUpdate, then the child gets OnDisable and
  // OnDestroy before the parent does. The double request leaves no second set of entries.
  EXPECT_THAT(journal, ElementsAre("parent.Update", "child.Update", "parent.LateUpdate", "child.LateUpdate",
                                   "child.OnDisable", "child.OnDestroy", "parent.OnDisable", "parent.OnDestroy"));
  EXPECT_FALSE(ref);
  journal.clear();
  Step();
  EXPECT_THAT(journal, IsEmpty());
}

// An object that never ran Awake has nothing to undo, so destroying it journals neither OnDisable
// nor OnDestroy.
TEST_F(LifecycleTest, ComponentNeverAwakeGetsNoDestroyHook) {
  GameObject& holder = GameObject::Create("holder");
  holder.SetActive(false);
  GameObject& sleeping = Make("sleeping", &holder.transform());
  engine::Destroy(sleeping);
  Step();
  EXPECT_THAT(journal, IsEmpty());
}

// Destroys another object and itself when destroyed, and deactivates a third in Update.
class Chain : public engine::Component {
 public:
  // Held as a Ref so that a target already destroyed reads as null and is skipped in OnDestroy.
  engine::Ref<GameObject> next;
  void OnDestroy() override {
    if (next) engine::Destroy(*next);
  }
};

// Destroying a queues b from within the flush. With a single Step, refB can read null only if the
// flush also handles requests added while it runs.
TEST_F(LifecycleTest, DestructionQueuedByOnDestroyHappensInTheSameFlush) {
  GameObject& a = Make("a");
  GameObject& b = Make("b");
  a.AddComponent<Chain>().next = &b;
  engine::Ref<GameObject> refB(&b);
  engine::Destroy(a);
  Step();
  EXPECT_FALSE(refB);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  GameObject& go = GameObject::Create("go");
  auto& rec = go.AddComponent<Recorder>(&journal);
  engine::Ref<Recorder> ref(&rec);
  Step();
  journal.clear();
  engine::Destroy(rec);
  Step();
  // The component still gets its hooks for the frame in which it was queued, and leaves after
  // LateUpdate.
  EXPECT_THAT(journal, ElementsAre("go.Update", "go.LateUpdate", "go.OnDisable", "go.OnDestroy"));
  EXPECT_FALSE(ref);
  EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
  // The Recorder was the only component added here, so the one left is the object's own.
  EXPECT_EQ(go.components().size(), 1u);
}

class Plain : public engine::Component {};
class OnlyLate : public engine::Component {
 public:
  void LateUpdate() override {}
};
// Declares no hook itself, which tells inherited overrides apart from a check that looks at the
// class alone.
class DerivedFromRecorder : public Recorder {};

TEST(ComponentTypeTest, KnowsWhichPerFrameHooksATypeOverrides) {
  const auto& plain = engine::ComponentType::Of<Plain>();
  EXPECT_FALSE(plain.hasUpdate);
  EXPECT_FALSE(plain.hasLateUpdate);
  const auto& late = engine::ComponentType::Of<OnlyLate>();
  EXPECT_FALSE(late.hasUpdate);
  EXPECT_TRUE(late.hasLateUpdate);
  const auto& derived = engine::ComponentType::Of<DerivedFromRecorder>();
  EXPECT_TRUE(derived.hasUpdate) << "an override inherited from a base class counts";
}

TEST_F(LifecycleTest, TagsLayersAndIdsAreKept) {
  engine::LogCapture log;
  GameObject& a = GameObject::Create("a");
  GameObject& b = GameObject::Create("b");
  EXPECT_NE(a.instanceId(), b.instanceId());
  a.SetTag("Player");
  EXPECT_TRUE(a.CompareTag("Player"));
  a.SetLayer(31);
  // 31 is accepted and 32 is refused with a logged error, leaving the layer at 31.
  a.SetLayer(32);
  EXPECT_EQ(a.layer(), 31);
  EXPECT_TRUE(log.Contains("outside 0", engine::LogLevel::Error));
}

TEST_F(LifecycleTest, FindObjectsSearchesLoadedScenesAndSkipsInactiveObjects) {
  engine::Scene& first = world.CreateScene("first");
  engine::Scene& second = world.CreateScene("second");
  world.SetActiveScene(first);
  Make("one");
  world.SetActiveScene(second);
  GameObject& two = Make("two");
  GameObject& hidden = Make("hidden");
  hidden.SetActive(false);
  GameObject& kept = Make("kept");
  // Created in the second scene, which was active at that point, so only this call lets it outlive
  // the unload below.
  engine::DontDestroyOnLoad(kept);

  std::vector<std::string> names;
  for (Recorder* r : engine::FindObjectsOfType<Recorder>()) names.push_back(r->name());
  EXPECT_THAT(names, ElementsAre("one", "two", "kept"));
  // Passing true counts the inactive object as well: one, two, hidden and kept make 4.
  EXPECT_EQ(engine::FindObjectsOfType<Recorder>(true).size(), 4u);

  world.UnloadScene(second);
  Step();
  names.clear();
  for (Recorder* r : engine::FindObjectsOfType<Recorder>()) names.push_back(r->name());
  EXPECT_THAT(names, ElementsAre("one", "kept"));
  // The unloaded scene was the active one, so the remaining scene has taken over. The kept
  // object's whereabouts do not add to the scene count.
  EXPECT_EQ(&world.activeScene(), &first);
  EXPECT_EQ(world.scenes().size(), 1u);
  (void)two;
}

}  // namespace
