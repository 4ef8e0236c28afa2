// Killing tweens (one, or every tween of a target; with or without completing) and tweens
// whose target is destroyed.

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/World.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

using namespace tween_test;
using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
namespace tween = engine::tween;

// Ends tweens part way by handle, by target, by a list of targets, from their own callbacks and by
// destroying the target, then steps on to see what still happens. The later steps matter as much
// as the kill: they run past the time the dead tweens would have finished, so a survivor would
// show in the transform or in a callback count. The second transform carries tweens that must live
// on, or that share a sequence with a killed one.
class TweenKill : public TweenFixture {
 protected:
  engine::Transform& other = engine::GameObject::Create("other").transform();
};

TEST_F(TweenKill, KillStopsWhereItIsAndKillWithCompleteJumpsToTheEnd) {
  struct Case {
    bool complete;
    int loops;
    float x;  // after 0.25 s of a linear 1 s move 0 → 8, then the kill
    int completions;
  };
  // 15 frames are 0.25 s, so the plain stop leaves x at 8 * 0.25 = 2. Completing jumps to 8 and
  // calls back once, even with three loops of which two have not begun.
  const Case cases[] = {{false, 1, 2.0f, 0},
                        {true, 1, 8.0f, 1},
                        {true, 3, 8.0f, 1},
                        {true, engine::kLoopForever, 8.0f, 1}};  // endless: the end of the loop it is in
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.complete ? "complete" : "stop") << ", loops " << c.loops);
    transform.SetLocalPosition({0, 0, 0});
    int completions = 0;
    Tween t = tween::LocalMove(transform, {8, 0, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops).OnComplete([&] {
      ++completions;
    });
    Step(15);
    t.Kill(c.complete);
    EXPECT_FALSE(t.IsActive());
    EXPECT_NEAR(transform.localPosition().x, c.x, 1e-4f);
    Step(60);
    EXPECT_NEAR(transform.localPosition().x, c.x, 1e-4f) << "a killed tween writes nothing more";
    EXPECT_EQ(completions, c.completions);
    // For the stopped case this also shows that a later request to complete cannot bring back the
    // completion that was skipped: the count stays 0.
    t.Kill(true);
    EXPECT_EQ(completions, c.completions) << "killing an inactive handle does nothing";
  }
}

TEST_F(TweenKill, KillingATargetEndsAllItsTweensAndNoOthers) {
  Tween move = tween::LocalMove(transform, {1, 0, 0}, 1.0f);
  // The delay lasts 30 frames, so at the kill on frame 10 this tween is still waiting, yet it must
  // be found and counted.
  Tween scale = tween::Scale(transform, 2.0f, 1.0f).SetDelay(0.5f);  // not started yet
  Tween elsewhere = tween::LocalMove(other, {1, 0, 0}, 1.0f);
  Tween inSequence = tween::LocalRotate(transform, {0, 90, 0}, 0.5f);
  Tween sequenceMate = tween::Scale(other, 3.0f, 0.5f);
  Sequence s = tween::NewSequence().Append(inSequence).Append(sequenceMate);
  Step(10);
  // The three are the move, the delayed scale and the rotation inside the sequence. The sequence
  // itself is not counted.
  EXPECT_EQ(tween::Kill(transform), 3);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(scale.IsActive());
  EXPECT_FALSE(inSequence.IsActive());
  EXPECT_TRUE(elsewhere.IsActive());
  EXPECT_TRUE(s.IsActive()) << "the sequence plays on without the killed tween";
  // This reaches frame 70. The sequence needs 60, as the mate keeps its place from 0.5 s to 1 s,
  // and the delayed scale would have begun to show from frame 30.
  Step(60);
  EXPECT_FLOAT_EQ(other.localScale().x, 3.0f);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(transform.localScale(), glm::vec3(1.0f));
  EXPECT_EQ(tween::Kill(transform), 0);
}

// Several targets at once (a rope's bones): their tweens end, sequences included, and nobody
// else's; null targets are skipped.
TEST_F(TweenKill, KillingSeveralTargetsEndsTheirTweensInOnePass) {
  engine::Transform& third = engine::GameObject::Create("third").transform();
  engine::Transform& spared = engine::GameObject::Create("spared").transform();
  Tween a = tween::LocalMove(transform, {1, 0, 0}, 1.0f);
  Tween b = tween::Scale(third, 2.0f, 1.0f).SetDelay(0.5f);
  Tween c = tween::LocalMove(spared, {1, 0, 0}, 1.0f);
  Tween inSequence = tween::Scale(other, 2.0f, 0.5f);
  Tween sequenceMate = tween::Scale(spared, 3.0f, 0.5f);
  Sequence s = tween::NewSequence().Append(inSequence).Append(sequenceMate);
  Step(5);
  // The order differs from the order of creation and a null sits in the middle, so the targets
  // after it must still be matched. One tween belongs to each real target, which gives the count
  // of 3.
  const engine::Object* targets[] = {&third, nullptr, &other, &transform};
  EXPECT_EQ(tween::Kill(targets), 3);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_FALSE(inSequence.IsActive());
  EXPECT_TRUE(c.IsActive());
  EXPECT_TRUE(s.IsActive());
  Step(60);
  EXPECT_FLOAT_EQ(spared.localScale().x, 3.0f);
  EXPECT_EQ(third.localScale(), glm::vec3(1.0f));
  EXPECT_EQ(tween::Kill(targets), 0);
}

TEST_F(TweenKill, KillingATargetWithCompleteRunsEachCompletion) {
  std::vector<std::string> journal;
  tween::LocalMove(transform, {1, 0, 0}, 1.0f).OnComplete([&] { journal.push_back("move"); });
  // The delay of 2 s is far from over at frame 5, so completing must take a tween that has never
  // started to its end value and still run its callback.
  tween::Scale(transform, 2.0f, 1.0f).SetDelay(2.0f).OnComplete([&] { journal.push_back("scale"); });
  Step(5);
  EXPECT_EQ(tween::Kill(transform, true), 2);
  // The order in which the tweens of one target complete is left open here.
  EXPECT_THAT(journal, testing::UnorderedElementsAre("move", "scale"));
  EXPECT_EQ(transform.localPosition(), glm::vec3(1, 0, 0));
  EXPECT_EQ(transform.localScale(), glm::vec3(2.0f));
}

TEST_F(TweenKill, CallbacksMayKillAndStartTweensIncludingTheirOwn) {
  // A bounce: up, and when that completes, back down, as a chain of tweens made by callbacks.
  int ups = 0;
  tween::Scale(transform, 1.3f, 0.5f).OnComplete([&] {
    ++ups;
    tween::Scale(transform, 1.0f, 0.5f).SetEase(Ease::OutBounce);
  });
  // The callback refers to this variable, so it is declared before the tween and holds the handle
  // by the time a frame runs the callback.
  Tween selfKilling;
  int updates = 0;
  selfKilling = tween::LocalMove(other, {5, 0, 0}, 1.0f).OnUpdate([&] {
    if (++updates == 3) selfKilling.Kill(true);
  });
  Step(10);
  EXPECT_EQ(updates, 3) << "the jump to the end does not re-enter the running update callback";
  EXPECT_EQ(other.localPosition(), glm::vec3(5, 0, 0));
  // Frame 30 ends the upward scale. Its callback starts the downward one in that same frame, but
  // the scale still reads 1.3; the way down takes the next 30 frames.
  Step(20);
  EXPECT_EQ(ups, 1);
  EXPECT_FLOAT_EQ(transform.localScale().x, 1.3f);
  Step(30);
  EXPECT_FLOAT_EQ(transform.localScale().x, 1.0f);
}

TEST_F(TweenKill, DestroyedTargetEndsItsTweensQuietly) {
  auto& doomed = engine::GameObject::Create("doomed");
  auto& child = engine::GameObject::Create("child", &doomed.transform());
  auto& swatch = child.AddComponent<Swatch>();
  int calls = 0;
  Tween running = tween::LocalMove(doomed.transform(), {1, 0, 0}, 1.0f).OnComplete([&] { ++calls; });
  Tween waiting = tween::Scale(child.transform(), 2.0f, 1.0f).SetDelay(0.5f).OnComplete([&] { ++calls; });
  Tween ui = tween::Color(swatch, {1, 0, 0, 1}, 1.0f).OnUpdate([&] { ++calls; });
  Tween mate = tween::LocalMove(transform, {1, 0, 0}, 0.5f);
  // The sequence mixes a child that will be destroyed with a living target. Its completion adds
  // 100 where the other callbacks add 1, so a total of 101 tells them apart: one colour update and
  // one sequence end.
  Sequence s = tween::NewSequence()
                   .Append(tween::LocalMove(child.transform(), {1, 0, 0}, 0.5f).OnComplete([&] { ++calls; }))
                   .Join(mate)
                   .OnComplete([&] { calls += 100; });
  Step(5);
  // Clears the colour updates of the first five frames, so that only calls from the Destroy
  // onwards count.
  calls = 0;
  engine::Destroy(doomed);  // the tree goes at the end of this frame
  Step(2);
  EXPECT_FALSE(running.IsActive());
  EXPECT_FALSE(waiting.IsActive());
  EXPECT_FALSE(ui.IsActive());
  EXPECT_EQ(calls, 1) << "only the colour's update in the frame of the Destroy call";
  Step(60);
  EXPECT_EQ(calls, 101) << "the sequence carried on with its living tween and completed";
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(transform.localPosition(), glm::vec3(1, 0, 0));
}

TEST_F(TweenKill, StaleHandleNeverReachesATweenThatReusedItsSlot) {
  Tween old = tween::LocalMove(transform, {1, 0, 0}, 0.0f);
  Step(2);  // completed and given back to the pool
  // The rest of the test means nothing unless this handle is already stale, so it stops here if
  // the tween still runs.
  ASSERT_FALSE(old.IsActive());
  Tween fresh = tween::LocalMove(other, {1, 0, 0}, 1.0f);
  old.Kill();
  // Each call through the old handle would leave a trace if it reached the new tween: a 5 s delay
  // would keep it from arriving within 60 frames, and the callback would fail the test.
  old.SetDelay(5.0f).OnComplete([] { FAIL() << "the old handle reached the new tween"; });
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_FALSE(fresh == old);
  Step(60);
  EXPECT_EQ(other.localPosition(), glm::vec3(1, 0, 0));
}

}  // namespace
