/*
 * Builds small worlds out of test components and systems that write down what happens to them,
 * then compares those notes with the expected order, count or time. The shutdown part destroys a
 * whole world inside a block and looks at the notes afterwards. The other parts step a fixture's
 * world, because destroying an object or component takes effect during a step and not at the call.
 * Set-up also writes notes, so the order-sensitive tests clear them just before the part they
 * measure.
 */
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/tasks/TaskScheduler.h"
#include "tests/support/Recorder.h"
#include "tests/support/WorldFixture.h"

using engine::GameObject;
using testing::ElementsAre;
using testing_support::Recorder;

namespace {

// [SECTION] Shutdown

// Reads its transform's world placement as it is freed: that walks the parent chain, which must
// still be alive. Notes whether the parent was, and in what order objects went.
class ReadsPlacementWhenFreed : public engine::Component {
 public:
  // Remembers the parent as it is at this moment. A later SetParent is not followed, so a test
  // that moves the object must set the field again by hand.
  void Awake() override { parent = transform().parent() ? &transform().parent()->gameObject() : nullptr; }
  ~ReadsPlacementWhenFreed() override {
    freedOrder->push_back(name());
    // A root has an empty handle and is skipped. A handle that is set while the reference reads
    // false means the parent was freed before this child.
    if (parent.handle() != engine::ObjectHandle{} && !parent) orphaned->push_back(name());
    // The read is itself the check, since it needs the live parent chain.
    lastPosition = transform().position();
  }
  engine::Ref<GameObject> parent;  ///< as it was last set
  // The destructor uses both pointers without a null check, so instances have to come from Make,
  // which fills them in right after adding the component.
  std::vector<std::string>* freedOrder = nullptr;
  std::vector<std::string>* orphaned = nullptr;
  glm::vec3 lastPosition{0.0f};
};

class WorldShutdownTest : public testing::Test {
 protected:
  // The parent goes into Create and is not set afterwards, so that Awake already sees it when the
  // component is added.
  GameObject& Make(const std::string& name, engine::Transform* parent = nullptr) {
    GameObject& go = GameObject::Create(name, parent);
    auto& reader = go.AddComponent<ReadsPlacementWhenFreed>();
    reader.freedOrder = &freedOrder;
    reader.orphaned = &orphaned;
    return go;
  }
  std::vector<std::string> freedOrder;
  std::vector<std::string> orphaned;
};

// Neither creation order nor its reverse would pass: going forwards frees parent before child, and
// going backwards frees late before early.
TEST_F(WorldShutdownTest, FreesEachTreeChildrenFirstWhateverTheStorageOrder) {
  {
    // Lives in an inner block so that its destructor has run before the expectations below. The
    // lists belong to the fixture and outlive it.
    engine::World world;
    // A destroyed object ahead of a tree moves the tree's last object into its storage place.
    GameObject& doomed = Make("doomed");
    GameObject& parent = Make("parent");
    GameObject& child = Make("child", &parent.transform());
    Make("grandchild", &child.transform());
    // Storage goes from doomed, parent, child, grandchild to grandchild, parent, child. Walking
    // that in either direction frees some parent too early.
    engine::Destroy(doomed);
    world.Step(1.0 / 60.0);
    // A child made before its parent and moved under it later.
    GameObject& early = Make("early");
    GameObject& late = Make("late");
    early.transform().SetParent(&late.transform());
    // Awake ran while early was still a root, so without this line the orphan check would pass
    // over it.
    early.GetComponent<ReadsPlacementWhenFreed>()->parent = &late;
    // Drops the entry doomed left during the step, leaving the five objects that the world's own
    // destructor frees.
    freedOrder.clear();
  }
  EXPECT_THAT(orphaned, testing::IsEmpty());
  // A missing name would give the end iterator and could pass a comparison by accident, so the
  // size is asserted first.
  auto at = [&](const std::string& name) { return std::find(freedOrder.begin(), freedOrder.end(), name); };
  ASSERT_EQ(freedOrder.size(), 5u);
  EXPECT_LT(at("grandchild"), at("child"));
  EXPECT_LT(at("child"), at("parent"));
  EXPECT_LT(at("early"), at("late"));
}

// [SECTION] Finding components by type

class Marker : public engine::Component {};
// Lets the test check that a search for the base type also returns derived components.
class SpecialMarker final : public Marker {};

class FindByTypeTest : public testing_support::WorldFixture {
 protected:
  // What a walk of every object finds, in its order: the order the look-up must keep.
  std::vector<Marker*> Walked(bool includeInactive) {
    std::vector<Marker*> out;
    world.ForEachObject(
        [&](GameObject& go) {
          // One object can carry several markers, and they stay in the order GetComponents gives.
          for (Marker* m : go.GetComponents<Marker>()) out.push_back(m);
        },
        includeInactive);
    return out;
  }
};

// The set-up makes creation order and hierarchy order disagree, so a look-up that returned
// components in the order they were added would fail.
TEST_F(FindByTypeTest, FindsWhatAWalkOfTheHierarchyFindsInTheSameOrder) {
  engine::Scene& first = world.CreateScene("first");
  engine::Scene& second = world.CreateScene("second");
  world.SetActiveScene(second);
  GameObject& late = GameObject::Create("late");  // made first, in the later scene
  late.AddComponent<Marker>();
  world.SetActiveScene(first);
  GameObject& root = GameObject::Create("root");
  GameObject& a = GameObject::Create("a", &root.transform());
  GameObject& b = GameObject::Create("b", &root.transform());
  b.AddComponent<SpecialMarker>();
  a.AddComponent<Marker>();
  a.AddComponent<Marker>();
  GameObject::Create("a1", &a.transform()).AddComponent<Marker>();
  // Object a was made before b, so this makes sibling order differ from the order of creation.
  b.transform().SetAsFirstSibling();
  // The root gets its marker after its descendants have theirs, although the root was made first.
  root.AddComponent<Marker>();
  // The one marker whose presence depends on includeInactive.
  GameObject& hidden = GameObject::Create("hidden", &root.transform());
  hidden.AddComponent<Marker>();
  hidden.SetActive(false);
  GameObject& kept = GameObject::Create("kept");
  kept.AddComponent<Marker>();
  engine::DontDestroyOnLoad(kept);
  GameObject::CreateTemplate("template").AddComponent<Marker>();
  Marker& gone = GameObject::Create("gone").AddComponent<Marker>();
  // Destroys the component and leaves its object in place. The step below carries it out, so the
  // object is still walked but has no marker to give.
  engine::Destroy(gone);
  Step();

  for (bool includeInactive : {false, true}) {
    SCOPED_TRACE(includeInactive);
    const std::vector<Marker*> walked = Walked(includeInactive);
    // Active markers: root 1, b 1, a 2, a1 1, late 1, kept 1, which makes 7; hidden is the eighth.
    // The template's marker counts in neither pass.
    ASSERT_EQ(walked.size(), includeInactive ? 8u : 7u);
    EXPECT_EQ(engine::FindObjectsOfType<Marker>(includeInactive), walked);
    EXPECT_EQ(engine::FindObjectOfType<Marker>(includeInactive), walked.front());
  }
  EXPECT_EQ(engine::FindObjectsOfType<SpecialMarker>(), std::vector<SpecialMarker*>{b.GetComponent<SpecialMarker>()});
  EXPECT_EQ(engine::FindObjectOfType<Recorder>(), nullptr);
  (void)late;
}

// [SECTION] The order of one frame

class StageRecorder : public engine::WorldSystem {
 public:
  StageRecorder(std::string name, engine::World& world, std::vector<std::string>* journal)
      : name_(std::move(name)), world_(world), journal_(journal) {}
  // Adds the frame number, which shows that the clock already reads 1 when the first stage of the
  // first step runs.
  void Input() override { Note("Input@" + std::to_string(world_.clock().frameCount)); }
  void Physics() override { Note("Physics"); }
  void Tasks() override { Note("Tasks"); }
  void Tweens() override { Note("Tweens"); }
  void Render() override { Note("Render"); }
  void EndOfFrame() override { Note("EndOfFrame"); }

 private:
  void Note(const std::string& what) { journal_->push_back(name_ + "." + what); }
  std::string name_;
  engine::World& world_;
  std::vector<std::string>* journal_;
};

engine::Routine EveryFrame(std::vector<std::string>* journal) {
  // Waits before it writes, so starting the task adds no entry and one step adds exactly one.
  for (;;) {
    co_await engine::NextFrame{};
    journal->push_back("task");
  }
}

class DestroysInUpdate : public engine::Component {
 public:
  void Update() override {
    if (victim) engine::Destroy(*victim);
    // Cleared so that the destroy is asked for once and no pointer is kept to an object that will
    // be freed.
    victim = nullptr;
  }
  GameObject* victim = nullptr;
};

class FrameOrderTest : public testing_support::WorldFixture {};

// The parent is destroyed during the host's Update, yet it and its child still get Update and
// LateUpdate. Their OnDisable and OnDestroy come after Render and before EndOfFrame, child first.
TEST_F(FrameOrderTest, OneFrameRunsEveryStageInItsPlace) {
  std::vector<std::string> journal;
  GameObject& host = GameObject::Create("host");
  host.AddComponent<Recorder>(&journal);
  // The real scheduler is added first, so its Tasks stage comes before the recorders'.
  engine::StartTask(*host.GetComponent<Recorder>(), EveryFrame(&journal));
  world.AddSystem<StageRecorder>("s1", world, &journal);
  world.AddSystem<StageRecorder>("s2", world, &journal);
  GameObject& parent = GameObject::Create("parent");
  parent.AddComponent<Recorder>(&journal);
  GameObject& child = GameObject::Create("child", &parent.transform());
  child.AddComponent<Recorder>(&journal);
  host.AddComponent<DestroysInUpdate>().victim = &parent;
  // Drops whatever the set-up wrote, so the list holds a single frame.
  journal.clear();

  Step();

  EXPECT_THAT(journal, ElementsAre("s1.Input@1", "s2.Input@1", "s1.Physics", "s2.Physics",      //
                                   "host.Start", "parent.Start", "child.Start",                 //
                                   "host.Update", "parent.Update", "child.Update",              //
                                   "task", "s1.Tasks", "s2.Tasks", "s1.Tweens", "s2.Tweens",    //
                                   "host.LateUpdate", "parent.LateUpdate", "child.LateUpdate",  //
                                   "s1.Render", "s2.Render",                                    //
                                   "child.OnDisable", "child.OnDestroy", "parent.OnDisable",    //
                                   "parent.OnDestroy", "s1.EndOfFrame", "s2.EndOfFrame"));
}

// [SECTION] Stage times

void SpinFor(double seconds) {
  // Busy-waits on the monotonic clock, so the call takes at least the given time and the tests can
  // rely on that as a lower bound.
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
  }
}

class SlowPhysics : public engine::WorldSystem {
 public:
  void Physics() override { SpinFor(0.003); }
};

class SlowLateUpdate : public engine::Component {
 public:
  void LateUpdate() override { SpinFor(0.002); }
};

class StageTimesTest : public testing_support::WorldFixture {};

// Measured times have firm lower bounds only, because a busy machine can stretch any stage; the
// upper check compares two frames with each other.
TEST_F(StageTimesTest, EachStageIsChargedWithWhatRanInItAndTheStagesMakeTheWholeFrame) {
  world.AddSystem<SlowPhysics>();
  auto& late = GameObject::Create("late").AddComponent<SlowLateUpdate>();
  Step();
  EXPECT_EQ(world.lastFrameTimes().total, 0.0) << "nothing is timed unless asked for";

  world.SetTimingStages(true);
  Step();
  // Taken as a copy, because the next step replaces the world's figures and both frames are
  // compared below.
  const engine::FrameStageTimes t = world.lastFrameTimes();
  EXPECT_GE(t[engine::FrameStage::Physics], 0.003);
  EXPECT_GE(t[engine::FrameStage::Components], 0.002) << "LateUpdate counts as component work";
  double sum = 0.0;
  for (double stage : t.stages) sum += stage;
  // The small tolerance allows for rounding when the stages are added up.
  EXPECT_NEAR(sum, t.total, 1e-9);

  // Takes the 2 ms of LateUpdate out of the next frame. If sums carried over, the component time
  // would grow instead of falling.
  late.SetEnabled(false);
  Step();
  EXPECT_LT(world.lastFrameTimes()[engine::FrameStage::Components], t[engine::FrameStage::Components])
      << "each frame starts from zero, not from the last one's sums";
  EXPECT_GE(world.lastFrameTimes()[engine::FrameStage::Physics], 0.003);
}

}  // namespace
