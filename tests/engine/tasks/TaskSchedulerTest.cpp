/*
 * Starts coroutine routines on a host component, moves the world on frame by frame and checks when
 * they resume, stop or fail. StartTask runs a routine at once up to its first wait and returns a
 * handle; after that the world's frames drive it. The routines here report through counters owned
 * by the tests, so a counter shows how far a task got. The tests cover waits under different time
 * scales, the loss of the host, stopping, waiting for another task, restarting a routine and
 * logged errors.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/tasks/TaskScheduler.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::GameObject;
using engine::NextFrame;
using engine::Routine;
using engine::TaskHandle;

class Host final : public engine::Component {};

// Counts how far it got, so a test can see where it stands.
Routine Steps(int* reached, std::vector<Routine::WaitKind> waits, float seconds) {
  *reached = 0;
  // The list of waits is taken by value, so the coroutine keeps its own copy across suspensions; a
  // reference to the caller's temporary would dangle after the first wait.
  for (Routine::WaitKind kind : waits) {
    switch (kind) {
      case Routine::WaitKind::NextFrame: co_await NextFrame{}; break;
      case Routine::WaitKind::ScaledSeconds: co_await engine::WaitForSeconds{seconds}; break;
      case Routine::WaitKind::RealSeconds: co_await engine::WaitForSecondsRealtime{seconds}; break;
      // Waits for nothing, since a task wait needs a handle; AwaitTask covers that kind.
      case Routine::WaitKind::Task: break;
    }
    ++*reached;
  }
}

// Counts before it waits, so ticks is 1 right after the start and n + 1 after n frames. The
// expected values below follow from this.
Routine Forever(int* ticks) {
  for (;;) {
    ++*ticks;
    co_await NextFrame{};
  }
}

Routine AwaitTask(TaskHandle other, int* after) {
  co_await other;
  ++*after;
}

// Waits once first, so the exception is thrown while a frame resumes the task and not inside
// StartTask.
Routine Throws() {
  co_await NextFrame{};
  throw std::runtime_error("boom");
}

class TaskSchedulerTest : public testing_support::WorldFixture {
 protected:
  // Must be declared before host, whose initializer adds a component to it; members are
  // initialized in order of declaration.
  GameObject& object = GameObject::Create("host");
  Host& host = object.AddComponent<Host>();
};

struct WaitCase {
  const char* name;
  Routine::WaitKind kind;
  float seconds;
  float timeScale;
  // Counts Step calls. The table implies 60 frames to a second: one scaled second takes 60 at full
  // speed and 120 at half speed.
  int framesUntilResumed;
};

class TaskWaitTest : public TaskSchedulerTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(TaskWaitTest, ResumesOnTheExpectedFrame) {
  const WaitCase& c = GetParam();
  engine::Time::SetTimeScale(c.timeScale);
  int reached = -1;
  engine::StartTask(host, Steps(&reached, {c.kind}, c.seconds));
  EXPECT_EQ(reached, 0) << "starting runs the routine up to its first wait";
  // Stops one frame short of the expected one, so a wait that ends early is caught as well as one
  // that ends late. For a single frame this is Step(0).
  Step(c.framesUntilResumed - 1);
  EXPECT_EQ(reached, 0) << "resumed a frame early";
  Step();
  EXPECT_EQ(reached, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, TaskWaitTest,
    ::testing::Values(WaitCase{"NextFrame", Routine::WaitKind::NextFrame, 0.0f, 1.0f, 1},
                      WaitCase{"ScaledSecond", Routine::WaitKind::ScaledSeconds, 1.0f, 1.0f, 60},
                      WaitCase{"ScaledSecondAtHalfSpeed", Routine::WaitKind::ScaledSeconds, 1.0f, 0.5f, 120},
                      WaitCase{"ZeroSecondsIsAFrame", Routine::WaitKind::ScaledSeconds, 0.0f, 1.0f, 1},
                      WaitCase{"RealSecondIgnoresTimeScale", Routine::WaitKind::RealSeconds, 1.0f, 0.5f, 60},
                      WaitCase{"RealSecondWhilePaused", Routine::WaitKind::RealSeconds, 0.5f, 0.0f, 30}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TaskSchedulerTest, ScaledWaitNeverEndsWhilePaused) {
  engine::Time::SetTimeScale(0.0f);
  int reached = -1;
  engine::StartTask(host, Steps(&reached, {Routine::WaitKind::ScaledSeconds}, 0.1f));
  // 600 frames are ten real seconds, far beyond the 0.1 s wait, but scaled time stands still.
  Step(600);
  EXPECT_EQ(reached, 0);
}

// A task started during Update must not count that frame: it resumes in the next frame's Tasks.
class StartsInUpdate final : public engine::Component {
 public:
  int reached = -1;
  long long startedOnFrame = -1;
  long long resumedOnFrame = -1;
  void Update() override {
    // Starts one task in the component's life; a second one would overwrite the frame numbers.
    if (startedOnFrame >= 0) return;
    startedOnFrame = engine::Time::frameCount();
    engine::StartTask(*this, Run(this));
  }
  static Routine Run(StartsInUpdate* self) {
    co_await NextFrame{};
    self->resumedOnFrame = engine::Time::frameCount();
  }
};

TEST_F(TaskSchedulerTest, TaskStartedInUpdateResumesNextFrame) {
  auto& starter = object.AddComponent<StartsInUpdate>();
  Step(3);
  ASSERT_GE(starter.startedOnFrame, 1);
  EXPECT_EQ(starter.resumedOnFrame, starter.startedOnFrame + 1);
}

TEST_F(TaskSchedulerTest, HostLeavingTheActiveHierarchyEndsItsTasks) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*act)(GameObject& parent, GameObject& child, Host& host);
    int ticksAfterwards;  // destruction waits for the end of the frame, after that frame's tasks
    bool objectSurvives;
  };
  const Case cases[] = {
      {"deactivate the object", [](GameObject&, GameObject& child, Host&) { child.SetActive(false); }, 2, true},
      {"deactivate a parent", [](GameObject& parent, GameObject&, Host&) { parent.SetActive(false); }, 2, true},
      {"destroy the object", [](GameObject&, GameObject& child, Host&) { engine::Destroy(child); }, 3, false},
      {"destroy the component", [](GameObject&, GameObject&, Host& h) { engine::Destroy(h); }, 3, true},
  };
  // Ticks reach 2 after the start and one frame. Deactivating ends the task at once, so 2 remains;
  // a destroyed host lasts through the next frame's tasks, which adds a third tick.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent.transform());
    Host& childHost = child.AddComponent<Host>();
    int ticks = 0;
    TaskHandle handle = engine::StartTask(childHost, Forever(&ticks));
    Step();
    ASSERT_EQ(ticks, 2);
    c.act(parent, child, childHost);
    Step(3);
    EXPECT_EQ(ticks, c.ticksAfterwards);
    EXPECT_FALSE(handle.running());
    // Where the object itself was destroyed, child refers to nothing any more and must not be
    // touched.
    if (c.objectSurvives) {
      // Coming back does not bring the tasks back.
      child.SetActive(true);
      parent.SetActive(true);
      Step(2);
      EXPECT_EQ(ticks, c.ticksAfterwards);
    }
    // Takes the child along, so each case starts with fresh objects.
    engine::Destroy(parent);
    Step();
  }
}

TEST_F(TaskSchedulerTest, EachObjectsTasksEndWithItAloneEveryTimeItLeaves) {
  Host& second = object.AddComponent<Host>();
  Host& elsewhere = GameObject::Create("elsewhere").AddComponent<Host>();
  int a = 0, b = 0, other = 0;
  engine::StartTask(host, Forever(&a));
  TaskHandle hb = engine::StartTask(second, Forever(&b));
  TaskHandle ho = engine::StartTask(elsewhere, Forever(&other));
  engine::StopAllTasks(host);  // the object's other component keeps its task
  Step();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  object.SetActive(false);
  EXPECT_FALSE(hb.running());
  EXPECT_TRUE(ho.running());
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    object.SetActive(true);
    TaskHandle again = engine::StartTask(host, Forever(&a));
    Step();
    object.SetActive(false);
    EXPECT_FALSE(again.running());
    Step();
  }
  // One tick from the first start, then two in each of the two rounds, one at the start and one in
  // the frame: 1 + 2 * 2 = 5.
  EXPECT_EQ(a, 5);
  EXPECT_TRUE(ho.running());
}

TEST_F(TaskSchedulerTest, DisabledHostKeepsItsTasks) {
  int ticks = 0;
  engine::StartTask(host, Forever(&ticks));
  // Disabling the component is not the same as deactivating its object: the tasks go on, giving 1
  // + 2 ticks.
  host.SetEnabled(false);
  Step(2);
  EXPECT_EQ(ticks, 3);
}

TEST_F(TaskSchedulerTest, StopEndsOneTaskAndStopAllEndsTheRest) {
  int a = 0, b = 0, c = 0;
  Host& other = GameObject::Create("other").AddComponent<Host>();
  TaskHandle ha = engine::StartTask(host, Forever(&a));
  TaskHandle hb = engine::StartTask(host, Forever(&b));
  TaskHandle hc = engine::StartTask(other, Forever(&c));
  engine::StopTask(other, ha);  // not other's task: ignored
  engine::StopTask(host, ha);
  Step();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_TRUE(ha && !ha.running()) << "a stopped handle stays non-null";
  engine::StopAllTasks(host);
  Step();
  EXPECT_EQ(b, 2);
  // The other host's task ran through both frames untouched: 1 at the start plus 2.
  EXPECT_EQ(c, 3);
  EXPECT_TRUE(hc.running());
}

TEST_F(TaskSchedulerTest, WaitingForATaskResumesInTheStageItEnds) {
  int first = -1, after = 0, afterEnded = 0;
  TaskHandle handle =
      engine::StartTask(host, Steps(&first, {Routine::WaitKind::NextFrame, Routine::WaitKind::NextFrame}, 0));
  // Started first, so it is checked before the task it waits for: the release must not slip a frame.
  engine::StartTask(host, AwaitTask(handle, &after));
  Step();
  EXPECT_EQ(after, 0);
  Step();
  EXPECT_EQ(first, 2);
  EXPECT_EQ(after, 1);
  engine::StartTask(host, AwaitTask(handle, &afterEnded));
  EXPECT_EQ(afterEnded, 1) << "a task that has ended is not waited for";
}

TEST_F(TaskSchedulerTest, WaitingForAStoppedTaskGoesOn) {
  int ticks = 0, after = 0;
  TaskHandle forever = engine::StartTask(host, Forever(&ticks));
  engine::StartTask(host, AwaitTask(forever, &after));
  Step();
  engine::StopTask(host, forever);
  // The waiting task sees in this frame that the other has ended. Being stopped counts as an end,
  // or the waiter would hang forever.
  Step();
  EXPECT_EQ(after, 1);
}

TEST_F(TaskSchedulerTest, RestartedRoutineGoesOnWhereItStopped) {
  int reached = -1;
  Routine routine =
      Steps(&reached, {Routine::WaitKind::NextFrame, Routine::WaitKind::NextFrame, Routine::WaitKind::NextFrame}, 0);
  // The same routine is handed over twice, and both starts drive one coroutine, so its progress
  // carries over to the second task.
  TaskHandle first = engine::StartTask(host, routine);
  Step();
  ASSERT_EQ(reached, 1);
  TaskHandle second = engine::StartTask(host, routine);
  EXPECT_EQ(reached, 2) << "starting resumes the routine at once from its last wait";
  EXPECT_FALSE(first.running()) << "one task drives a routine at a time";
  Step();
  EXPECT_EQ(reached, 3);
  EXPECT_FALSE(second.running());
}

TEST_F(TaskSchedulerTest, RefusedStartsAndFailuresAreLogged) {
  engine::LogCapture log;
  object.SetActive(false);
  int reached = -1;
  EXPECT_FALSE(engine::StartTask(host, Steps(&reached, {Routine::WaitKind::NextFrame}, 0)));
  // Steps sets this to 0 as its first act, so -1 proves that a refused routine never began to run.
  EXPECT_EQ(reached, -1);
  EXPECT_FALSE(engine::StartTask(host, Routine{}));
  object.SetActive(true);
  TaskHandle throwing = engine::StartTask(host, Throws());
  Step();
  EXPECT_FALSE(throwing.running());
  EXPECT_TRUE(log.Contains("inactive object", engine::LogLevel::Error));
  EXPECT_TRUE(log.Contains("without a routine", engine::LogLevel::Error));
  EXPECT_TRUE(log.Contains("boom", engine::LogLevel::Error));
}

// A service that starts a task from its own stage hook: the scheduler is added mid-frame.
class StartsFromAStage final : public engine::WorldSystem {
 public:
  explicit StartsFromAStage(Host& host) : host_(host) {}
  int reached = -1;
  void Tweens() override {
    // The routine sets reached to 0 as soon as it starts, so later frames do not start another.
    if (reached < 0) engine::StartTask(host_, Steps(&reached, {Routine::WaitKind::NextFrame}, 0));
  }

 private:
  Host& host_;
};

TEST_F(TaskSchedulerTest, SchedulerMadeOnFirstUseDuringAStage) {
  // The world has no scheduler until the first StartTask creates it, here in the middle of a
  // frame.
  ASSERT_EQ(world.GetSystem<engine::TaskScheduler>(), nullptr);
  auto& service = world.AddSystem<StartsFromAStage>(host);
  Step();
  // Still 0: the frame in which the task was started does not count as its wait.
  EXPECT_EQ(service.reached, 0);
  Step();
  EXPECT_EQ(service.reached, 1);
}

}  // namespace
