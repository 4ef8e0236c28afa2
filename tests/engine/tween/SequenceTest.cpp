// Sequences: append, join and insert on one timeline, loops of the whole, callbacks in order.

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

using namespace tween_test;
using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
namespace tween = engine::tween;

class Sequences : public TweenFixture {
 protected:
  engine::Transform& other = engine::GameObject::Create("other").transform();
};

TEST_F(Sequences, AppendJoinAndInsertPlaceTweensOnOneTimeline) {
  // x: 0 → 1 over [0, 1]; scale: 1 → 3 over [1, 2]; other's x: 0 → 4 over [1, 3] (joined);
  // other's y: 0 → 2 over [0.5, 1] (inserted).
  transform.SetLocalPosition({0, 0, 0});
  other.SetLocalPosition({0, 0, 0});
  tween::NewSequence()
      .Append(tween::LocalMove(transform, {1, 0, 0}, 1.0f).SetEase(Ease::Linear))
      .Append(tween::Scale(transform, 3.0f, 1.0f).SetEase(Ease::Linear))
      .Join(tween::LocalMove(other, {4, 0, 0}, 2.0f).SetEase(Ease::Linear))
      .Insert(0.5f, tween::Scale(other, 2.0f, 0.5f).SetEase(Ease::Linear));
  struct Sample {
    int frame;
    float x, scale, otherX, otherScale;
  };
  const Sample samples[] = {
      {15, 0.25f, 1.0f, 0.0f, 1.0f},  // only the first tween runs; the later ones wait untouched
      {45, 0.75f, 1.0f, 0.0f, 1.5f},  // the insert at 0.5 s runs
      {90, 1.0f, 2.0f, 1.0f, 2.0f},   // the append and its join run together
      {150, 1.0f, 3.0f, 3.0f, 2.0f},  // the join runs past the append it joined
  };
  int frame = 0;
  for (const Sample& s : samples) {
    Step(s.frame - frame);
    frame = s.frame;
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    EXPECT_NEAR(transform.localPosition().x, s.x, 1e-4f);
    EXPECT_NEAR(transform.localScale().x, s.scale, 1e-4f);
    EXPECT_NEAR(other.localPosition().x, s.otherX, 1e-4f);
    EXPECT_NEAR(other.localScale().x, s.otherScale, 1e-4f);
  }
}

TEST_F(Sequences, ATweenTakesItsStartWhenItsTurnComesSoItFollowsTheOneBefore) {
  // A pulse: swell to 1.2, then settle back to 1. The settle starts from the swell's end, and a
  // new pulse started mid-way starts from wherever the first had got to.
  auto pulse = [&] {
    return tween::NewSequence()
        .Append(tween::Scale(transform, 1.2f, 0.2f).SetEase(Ease::InQuad))
        .Append(tween::Scale(transform, 1.0f, 0.2f).SetEase(Ease::OutQuad));
  };
  Sequence first = pulse();
  Step(18);  // 0.3 s: half way through the settle
  EXPECT_NEAR(transform.localScale().x, 1.2f - 0.2f * 0.75f, 1e-4f);
  first.Kill();
  const float reached = transform.localScale().x;
  pulse();
  Step(1);
  EXPECT_NEAR(transform.localScale().x, reached + (1.2f - reached) * (1.0f / 144.0f), 1e-4f);
}

TEST_F(Sequences, CallbacksFireOnceEachInTimelineOrder) {
  std::vector<std::string> journal;
  auto note = [&](std::string what) {
    return [&journal, what] { journal.push_back(what + "@" + std::to_string(engine::Time::frameCount())); };
  };
  Tween a = tween::LocalMove(transform, {1, 0, 0}, Seconds(2)).OnComplete(note("a done"));
  Tween b = tween::Scale(transform, 2.0f, Seconds(2)).OnComplete(note("b done"));
  Tween c = tween::LocalMove(other, {1, 0, 0}, Seconds(1)).OnComplete(note("c done"));
  tween::NewSequence().Append(a).Append(b).Join(c).OnComplete(note("sequence done"));
  Step(10);
  EXPECT_THAT(journal, testing::ElementsAre("a done@2", "c done@3", "b done@4", "sequence done@4"));
}

TEST_F(Sequences, LoopsPlayTheWholeTimelineAgain) {
  struct Case {
    LoopType type;
    int frame;
    float x;      // first tween: x 0 → 1 over [0, 1]
    float scale;  // second tween: scale 1 → 2 over [1, 2]
  };
  const Case cases[] = {
      {LoopType::Restart, 150, 0.5f, 1.0f},  // every tween back at its start, then again
      {LoopType::Restart, 210, 1.0f, 1.5f},
      {LoopType::Yoyo, 150, 1.0f, 1.5f},  // the second loop plays the timeline backwards
      {LoopType::Yoyo, 210, 0.5f, 1.0f},
      {LoopType::Yoyo, 300, 0.0f, 1.0f},
      {LoopType::Incremental, 150, 1.5f, 2.0f},  // each tween goes on from its last end
      {LoopType::Incremental, 210, 2.0f, 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loop type " << static_cast<int>(c.type) << ", frame " << c.frame);
    transform.SetLocalPosition({0, 0, 0});
    transform.SetLocalScale({1, 1, 1});
    int sequenceDone = 0;
    int firstDone = 0;
    Sequence s =
        tween::NewSequence()
            .Append(tween::LocalMove(transform, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++firstDone; }))
            .Append(tween::Scale(transform, 2.0f, 1.0f).SetEase(Ease::Linear))
            .SetLoops(2, c.type)
            .OnComplete([&] { ++sequenceDone; });
    Step(c.frame);
    EXPECT_NEAR(transform.localPosition().x, c.x, 1e-3f);
    EXPECT_NEAR(transform.localScale().x, c.scale, 1e-3f);
    EXPECT_EQ(sequenceDone, c.frame >= 240 ? 1 : 0);
    // A tween inside completes each time the timeline passes its end going forward.
    const int forwardPasses = c.type == LoopType::Yoyo ? 1 : (c.frame >= 180 ? 2 : 1);
    EXPECT_EQ(firstDone, forwardPasses);
    s.Kill();
  }
}

TEST_F(Sequences, EndlessSequenceRunsUntilKilledAndKillingItStopsItsTweens) {
  int completions = 0;
  Tween inner = tween::LocalMove(transform, {1, 0, 0}, 0.25f).OnComplete([&] { ++completions; });
  Sequence s = tween::NewSequence().Append(inner).SetLoops(engine::kLoopForever);
  Step(60);
  EXPECT_EQ(completions, 4);
  s.Kill();
  EXPECT_FALSE(s.IsActive());
  EXPECT_FALSE(inner.IsActive());
  const glm::vec3 stopped = transform.localPosition();
  Step(30);
  EXPECT_EQ(transform.localPosition(), stopped);
}

TEST_F(Sequences, FromTweenInASequenceWritesItsStartAtOnce) {
  // Parallel pulses: each object snaps to 1 and swells to 1.25 together.
  tween::NewSequence()
      .Join(tween::Scale(transform, 1.25f, 0.5f).From(1.0f).SetEase(Ease::OutElastic))
      .Join(tween::Scale(other, 1.25f, 0.5f).From(1.0f).SetEase(Ease::OutElastic))
      .AppendInterval(0.25f);
  transform.SetLocalScale({3, 3, 3});  // the start was written already; the from value stands
  Step(15);
  EXPECT_NEAR(transform.localScale().x, 1.0f + 0.25f * engine::EaseValue(Ease::OutElastic, 0.5f), 1e-4f);
  EXPECT_EQ(transform.localScale(), other.localScale());
}

TEST_F(Sequences, RefusesTweensItCannotPlay) {
  engine::LogCapture log;
  Tween running = tween::LocalMove(transform, {1, 0, 0}, 1.0f);
  Step();
  Tween endless = tween::Scale(transform, 2.0f, 0.5f).SetLoops(engine::kLoopForever);
  Sequence s = tween::NewSequence().Append(running).Append(endless);
  EXPECT_TRUE(log.Contains("has started", engine::LogLevel::Warning)) << log.Text();
  EXPECT_TRUE(log.Contains("cannot loop forever", engine::LogLevel::Warning)) << log.Text();
  Step(29);
  EXPECT_TRUE(s.IsActive());
  s.Append(tween::Scale(other, 2.0f, 0.5f));
  EXPECT_TRUE(log.Contains("once it has started", engine::LogLevel::Warning)) << log.Text();
  Step();
  EXPECT_FALSE(s.IsActive()) << "the endless tween plays once, so the sequence ends after 0.5 s";
}

TEST_F(Sequences, CompletingASequenceFinishesEveryTweenInTimelineOrder) {
  for (const int framesBeforeKill : {0, 20}) {
    SCOPED_TRACE(testing::Message() << "killed after " << framesBeforeKill << " frames");
    transform.SetLocalPosition({0, 0, 0});
    transform.SetLocalScale({1, 1, 1});
    std::vector<std::string> journal;
    Sequence s =
        tween::NewSequence()
            .Append(tween::LocalMove(transform, {2, 0, 0}, 0.5f).OnComplete([&] { journal.push_back("move"); }))
            .Append(tween::Scale(transform, 3.0f, 0.5f).OnComplete([&] { journal.push_back("scale"); }))
            .SetLoops(engine::kLoopForever)
            .OnComplete([&] { journal.push_back("sequence"); });
    Step(framesBeforeKill);
    s.Kill(true);
    EXPECT_FALSE(s.IsActive());
    EXPECT_THAT(journal, testing::ElementsAre("move", "scale", "sequence"));
    EXPECT_EQ(transform.localPosition(), glm::vec3(2, 0, 0));
    EXPECT_EQ(transform.localScale(), glm::vec3(3.0f));
  }
}

}  // namespace
