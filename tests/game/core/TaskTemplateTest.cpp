/*
 * Checks the timed helpers of TaskTemplate: interpolations, delays and chains. A call without the
 * head flag as second argument, or with the flag true, starts at once; with false it gives an item
 * that waits for Start or for its turn in a chain. Step then advances the world by frames of 1/60
 * s while Trace notes the factors received and the frame numbers, so the expectations can name the
 * exact frame of a step or an end.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/core/TaskTemplate.h"
#include "tests/support/WorldFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Pointwise;

class Host final : public engine::Component {};

class TaskTemplateTest : public testing_support::WorldFixture {
 protected:
  engine::GameObject& object = engine::GameObject::Create("host");
  Host& host = object.AddComponent<Host>();
};

// What an interpolation did, frame by frame.
struct Trace {
  // steps and stepFrames grow together, one entry per call. The callbacks capture this, so a Trace
  // must stay in place and outlive the routines that call them.
  std::vector<float> steps;
  std::vector<long long> stepFrames;
  std::vector<long long> endFrames;
  TaskTemplate::Step step() {
    return [this](float k) {
      steps.push_back(k);
      stepFrames.push_back(engine::Time::frameCount());
    };
  }
  TaskTemplate::Action end() {
    return [this] { endFrames.push_back(engine::Time::frameCount()); };
  }
};

struct InterpolationCase {
  const char* name;
  float time;
  Settings settings;
  // Frames to run: past the last expected end, so that a surplus step would show up, but short of
  // a further repeat.
  int frames;
  std::vector<float> steps;
  std::vector<long long> endFrames;
};

class InterpolationTest : public TaskTemplateTest, public ::testing::WithParamInterface<InterpolationCase> {};

// 0.04 s lies between two and three frames of 1/60 s: steps at t = 0, 1/60, 2/60.
constexpr float kTime = 0.04f;
// Gives k1 = 0.4167 and k2 = 0.8333. The third frame, at 0.05 s, lies past kTime, so its factor is
// cut to 1 and the routine ends on frame 3.
constexpr float k1 = (1.0f / 60.0f) / kTime;
constexpr float k2 = (2.0f / 60.0f) / kTime;

TEST_P(InterpolationTest, StepsAndEnds) {
  const InterpolationCase& c = GetParam();
  Trace trace;
  TaskTemplate::LerpTask(host, c.time, 0.0f, 1.0f, trace.step(), trace.end(), c.settings);
  Step(c.frames);
  EXPECT_THAT(trace.steps, Pointwise(FloatNear(1e-4f), c.steps));
  EXPECT_EQ(trace.endFrames, c.endFrames);
}

// Settings takes the early call, delay, ping-pong, repeat, interval and curve, in that order. A
// delay of 0.1 s is 6 frames, so that run goes from frame 6 to 9. With 0.5 s the repeating case
// runs from 30 to 33, waits 3 frames and runs from 36 to 39; 41 frames stop before a third cycle
// at 42. Zero time skips to the final factor: 1 forward, 0 for ping-pong. The last curve maps 1 to
// 2, so a factor may leave the range 0 to 1.
INSTANTIATE_TEST_SUITE_P(
    Rules, InterpolationTest,
    ::testing::Values(
        InterpolationCase{"Forward", kTime, Settings(), 10, {0.0f, k1, k2, 1.0f}, {3}},
        InterpolationCase{"ZeroTimeForward", 0.0f, Settings(), 10, {1.0f}, {0}},
        InterpolationCase{"ZeroTimePingPong", 0.0f, Settings(false, 0, true, false, 0, {}), 10, {0.0f}, {0}},
        InterpolationCase{"PingPong",
                          kTime,
                          Settings(false, 0, true, false, 0, {}),
                          10,
                          {0.0f, k1, k2, 1.0f, 1.0f - k1, 1.0f - k2, 0.0f},
                          {6}},
        // curve(0) twice: before the delay and at the first step after it (frame 6).
        InterpolationCase{"InvokeOnceBeforeDelay",
                          kTime,
                          Settings(true, 0.1f, false, false, 0, {}),
                          20,
                          {0.0f, 0.0f, k1, k2, 1.0f},
                          {9}},
        InterpolationCase{
            "DelayWithoutEarlyStep", kTime, Settings(false, 0.1f, false, false, 0, {}), 20, {0.0f, k1, k2, 1.0f}, {9}},
        // Each cycle ends 3 frames after it starts; the next starts after 0.05 s (3 frames), no delay.
        InterpolationCase{"RepeatWithInterval",
                          kTime,
                          Settings(false, 0.5f, false, true, 0.05f, {}),
                          41,
                          {0.0f, k1, k2, 1.0f, 0.0f, k1, k2, 1.0f},
                          {33, 39}},
        InterpolationCase{"CurveShapesTheFactor",
                          0.0f,
                          Settings(false, 0, false, false, 0, engine::Curve({{0, 0, 0, 0}, {1, 2, 0, 0}})),
                          2,
                          {2.0f},
                          {0}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TaskTemplateTest, TypedLerpsMapTheFactorOntoTheirRange) {
  std::vector<float> floats;
  std::vector<glm::vec3> vectors;
  const Settings eased(false, 0, false, false, 0, TaskTemplate::EaseInOutCurve());
  TaskTemplate::LerpTask(
      host, 0.0f, 2.0f, 4.0f, [&](float v) { floats.push_back(v); }, nullptr, eased);
  TaskTemplate::LerpTask(
      host, true, 1.0f, glm::vec3(0, 10, -1), glm::vec3(1, 20, 1), [&](glm::vec3 v) { vectors.push_back(v); }, nullptr,
      eased);
  Step(15);  // a quarter of the second: ease-in-out gives 3/16 − 2/64
  EXPECT_THAT(floats, ElementsAre(4.0f));
  // One call at the start on frame 0, then one in each of the 15 steps.
  ASSERT_EQ(vectors.size(), 16u);
  // 0.1875 - 0.03125, which puts y near 11.56 and z near -0.69.
  const float k = 0.15625f;
  EXPECT_NEAR(vectors.back().x, k, 1e-3f);
  EXPECT_NEAR(vectors.back().y, 10 + 10 * k, 1e-2f);
  EXPECT_NEAR(vectors.back().z, -1 + 2 * k, 1e-3f);
}

TEST_F(TaskTemplateTest, EaseInOutIsTheSmoothCubic) {
  const engine::Curve curve = TaskTemplate::EaseInOutCurve();
  for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f})
    EXPECT_NEAR(curve.Evaluate(t), 3 * t * t - 2 * t * t * t, 1e-6f);
  // The default curve has to hand its argument back unchanged, hence the exact comparison;
  // Linear() is allowed some rounding.
  EXPECT_EQ(engine::Curve().Evaluate(0.3f), 0.3f) << "the default curve is linear";
  EXPECT_NEAR(engine::Curve::Linear().Evaluate(0.3f), 0.3f, 1e-6f);
}

TEST_F(TaskTemplateTest, ScaleToWritesOnlyTheSelectedAxes) {
  struct Case {
    Axis axis;
    glm::vec3 expected;
  };
  // From (1, 1, 1) to (3, 5, 7) in zero time; the transform's y was changed to 9 after creation.
  const Case cases[] = {{Axis::X, {3, 9, 1}},  {Axis::Y, {1, 5, 1}},  {Axis::Z, {1, 9, 7}},   {Axis::XY, {3, 5, 1}},
                        {Axis::XZ, {3, 9, 7}}, {Axis::YZ, {1, 5, 7}}, {Axis::ALL, {3, 5, 7}}, {Axis(42), {1, 9, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.axis));
    engine::Transform& t = engine::GameObject::Create("scaled").transform();
    t.SetLocalScale({1, 1, 1});
    auto item = TaskTemplate::ScaleTo(host, false, t, {3, 5, 7}, 0.0f, c.axis, nullptr, std::nullopt);
    // Changing y between creation and Start shows that an axis left out keeps the transform's
    // current value: 9, not the 1 it had at creation. Axis(42) matches no selection and writes
    // nothing.
    t.SetLocalScale({1, 9, 1});
    item->Start();
    EXPECT_EQ(t.localScale(), c.expected);
  }
}

TEST_F(TaskTemplateTest, DelayedActionsRunOnTheirFrame) {
  long long nextFrame = -1, afterWait = -1;
  TaskTemplate::DoAfterNextFrameTask(host, [&] { nextFrame = engine::Time::frameCount(); });
  TaskTemplate::WaitAndDoTask(host, 0.5f, [&] { afterWait = engine::Time::frameCount(); });
  Step(40);
  EXPECT_EQ(nextFrame, 1);
  EXPECT_EQ(afterWait, 30);
}

TEST_F(TaskTemplateTest, ChainRunsEachItemWhenThePreviousHasEnded) {
  Trace a, b, c;
  auto first = TaskTemplate::LerpTask(host, false, kTime, 0.0f, 1.0f, a.step(), a.end(), std::nullopt);
  auto second = TaskTemplate::LerpTask(host, false, kTime, 0.0f, 1.0f, b.step(), b.end(), std::nullopt);
  auto third = TaskTemplate::LerpTask(host, false, kTime, 0.0f, 1.0f, c.step(), c.end(), std::nullopt);
  // Then returns the new link, so the second call hangs third behind the link made from second and
  // not behind first.
  first->Then(*second)->Then(*third);
  Step(3);
  EXPECT_TRUE(a.steps.empty()) << "items made without the head flag wait";
  first->Start();
  Step(20);
  // Each routine ends after 3 frames plus the one-frame interval wait; the next begins then.
  ASSERT_FALSE(a.stepFrames.empty());
  ASSERT_FALSE(b.stepFrames.empty());
  ASSERT_FALSE(c.stepFrames.empty());
  EXPECT_EQ(a.stepFrames.front(), 3);
  EXPECT_EQ(a.endFrames, std::vector<long long>{6});
  EXPECT_EQ(b.stepFrames.front(), 7);
  EXPECT_EQ(b.endFrames, std::vector<long long>{10});
  EXPECT_EQ(c.stepFrames.front(), 11);
  EXPECT_EQ(c.endFrames, std::vector<long long>{14});
}

TEST_F(TaskTemplateTest, StoppingAChainItemStopsTheRestButNotItsRoutine) {
  Trace a, b;
  auto head = TaskTemplate::LerpTask(host, true, kTime, 0.0f, 1.0f, a.step(), a.end(), std::nullopt);
  auto next = TaskTemplate::LerpTask(host, false, kTime, 0.0f, 1.0f, b.step(), b.end(), std::nullopt);
  head->Then(*next);
  Step();
  // One step in, the head has not ended yet. Stopping it here has to cut off the follow-up, while
  // the routine already running still reaches its end.
  head->Stop();
  Step(20);
  EXPECT_EQ(a.endFrames.size(), 1u) << "the head's own routine runs on";
  EXPECT_TRUE(b.steps.empty()) << "the follow-up is not started";
  EXPECT_EQ(next->Handle(), engine::TaskHandle()) << "Then's argument is only a template for the new item";
}

TEST_F(TaskTemplateTest, ThenSharesTheRoutineOfItsArgument) {
  Trace a, b;
  auto head = TaskTemplate::LerpTask(host, false, kTime, 0.0f, 1.0f, a.step(), a.end(), std::nullopt);
  auto started = TaskTemplate::LerpTask(host, true, kTime, 0.0f, 1.0f, b.step(), b.end(), std::nullopt);
  Step();  // the started one advances two steps, then is stopped by Then and goes on from there
  auto link = head->Then(*started);
  EXPECT_EQ(link->ParentTask(), head);
  // The head runs from frame 1 to 4, then the link resumes at k2. A restarted routine would have
  // sent 0 and k1 a second time.
  head->Start();
  Step(20);
  EXPECT_THAT(b.steps, Pointwise(FloatNear(1e-4f), std::vector<float>{0.0f, k1, k2, 1.0f}));
}

}  // namespace
