/*
 * Steps a simulated world through the covers and uncovers of two UI faders: one scales and fades
 * circle images, the other pops a list of logos in one by one. A test starts Show or Hide with a
 * callback recorder, advances time, then reads scales, alphas and the recorded calls. For both
 * faders, a Hide during a Show must drop the callback of that Show. Animated covers start from the
 * zero scale that HideImmediately leaves, set by the circle fixture's constructor but by the logo
 * tests themselves.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/scene_faders/FaderCircleAnimation.h"
#include "game/scene_faders/FaderLogosScaleAnimation.h"
#include "tests/game/scene_faders/FaderWorld.h"

namespace {

using namespace Vellum::SceneFaders;

class CircleFaderTest : public fader_test::FaderWorld {
 protected:
  CircleFaderTest() {
    engine::GameObject& root = Ui("Circles");
    fader = &root.AddComponent<FaderCircleAnimation>();
    flash = &UiImage("Flash", &root);
    cover = &UiImage("Cover", &root);
    // The values are positional: image, covered scale, hide scale, timings, and the flag for
    // flashing. The two items differ on purpose: the 0.6 s of the covering image outlasts the 0.4
    // s of the flashing one, so a cover ends at 0.6 s.
    FaderCircleAnimation::AnimationData flashing{flash, 5.0f, 2.0f, 0.4f, 0.3f, 0.4f, 0.3f, true};
    FaderCircleAnimation::AnimationData covering{cover, 8.0f, 0.5f, 0.6f, 0.5f, 0.6f, 0.5f, false};
    fader->animationItems = {flashing, covering};
    fader->HideImmediately();
    // HideImmediately also deactivates the object, so it is switched on again for the animations.
    fader->gameObject().SetActive(true);
  }

  float Scale(const engine::Image& image) const { return image.transform().localScale().x; }

  FaderCircleAnimation* fader = nullptr;
  engine::Image* flash = nullptr;
  engine::Image* cover = nullptr;
};

TEST_F(CircleFaderTest, CoverGrowsAndFadesEveryImageTogetherAndCallsBackAtTheEnd) {
  Callback covered;
  const double start = engine::Time::time();
  fader->Show(Note(covered));
  // Before either tween ends (0.4 s and 0.6 s), so both images are caught halfway.
  StepSeconds(0.2);
  EXPECT_GT(Scale(*flash), 0.0f);
  EXPECT_GT(Scale(*cover), 0.0f) << "both start together";
  EXPECT_GT(flash->alpha(), 0.0f);
  ASSERT_TRUE(StepUntil([&] { return covered.calls > 0; }));
  EXPECT_NEAR(covered.at - start, 0.6, 0.05) << "when the longest tween ends";
  EXPECT_FLOAT_EQ(Scale(*flash), 5.0f);
  EXPECT_FLOAT_EQ(Scale(*cover), 8.0f);
  EXPECT_NEAR(flash->alpha(), 0.0f, 1e-4f) << "a flashing image ends transparent again";
  EXPECT_FLOAT_EQ(cover->alpha(), 1.0f);
}

TEST_F(CircleFaderTest, UncoverSnapsToTheCoverScaleThenShrinksAndEndsHidden) {
  fader->Show({});
  StepSeconds(0.1);  // the cover is far from done
  Callback uncovered;
  fader->Hide(Note(uncovered));
  // No step runs between Hide and this check, so the jump to 8 must happen inside the call.
  EXPECT_FLOAT_EQ(Scale(*cover), 8.0f) << "snapped at once";
  EXPECT_FLOAT_EQ(Scale(*flash), 5.0f);
  ASSERT_TRUE(StepUntil([&] { return uncovered.calls > 0; }));
  EXPECT_FLOAT_EQ(Scale(*cover), 0.0f) << "whatever hideScaleSize says";
  EXPECT_FLOAT_EQ(cover->alpha(), 0.0f);
  // An animated uncover leaves the object active, unlike HideImmediately.
  EXPECT_TRUE(fader->gameObject().activeSelf());
}

TEST_F(CircleFaderTest, ANewCallReplacesTheRunningAnimationAndItsCallback) {
  Callback covered;
  Callback uncovered;
  fader->Show(Note(covered));
  StepSeconds(0.2);
  fader->Hide(Note(uncovered));
  // Well past the 0.6 s cover, so a callback that survived the Hide would have fired by now.
  StepSeconds(2.0);
  EXPECT_EQ(covered.calls, 0);
  EXPECT_EQ(uncovered.calls, 1);
}

TEST_F(CircleFaderTest, ImmediateCoverAndUncover) {
  engine::Image& logo = UiImage("Logo");
  fader->logo = &logo;
  fader->ShowImmediately();
  EXPECT_TRUE(fader->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(Scale(*cover), 8.0f);
  // An immediate cover leaves even the flashing image opaque, whereas the animated one ends it
  // transparent.
  EXPECT_FLOAT_EQ(flash->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(logo.transform().localScale().x, 0.0f);
  fader->HideImmediately();
  EXPECT_FALSE(fader->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(Scale(*cover), 0.0f);
  EXPECT_FLOAT_EQ(cover->alpha(), 0.0f);
}

class LogoFaderTest : public fader_test::FaderWorld {
 protected:
  // Must run before a test touches the fader, which is null until then; list order starts as
  // creation order.
  void Logos(int n) {
    engine::GameObject& root = Ui("Logos");
    fader = &root.AddComponent<FaderLogosScaleAnimation>();
    for (int i = 0; i < n; ++i) fader->items.push_back(&Ui("Logo" + std::to_string(i), &root).transform());
  }
  // The index is a place in the current list, so after a shuffle it may mean another logo.
  float Scale(int i) const { return fader->items[static_cast<std::size_t>(i)]->localScale().x; }

  FaderLogosScaleAnimation* fader = nullptr;
};

TEST_F(LogoFaderTest, OneLogoWithTheDefaultsCallsBackAfterOnePointOneSeconds) {
  Logos(1);
  fader->HideImmediately();
  Callback covered;
  const double start = engine::Time::time();
  fader->Show(Note(covered));
  ASSERT_TRUE(StepUntil([&] { return covered.calls > 0; }));
  // The tolerance is a frame and a half at 60 frames per second, 0.025 s.
  EXPECT_NEAR(covered.at - start, 1.1, 1.5 / 60.0);
  EXPECT_FLOAT_EQ(Scale(0), 1.0f);
}

TEST_F(LogoFaderTest, LogosPopInOneAfterAnotherInListOrder) {
  Logos(4);
  // At 60 frames per second 0.2 s is 12 frames, the gap expected between neighbours below.
  fader->itemAnimationDelay = 0.2f;
  fader->HideImmediately();
  fader->Show({});
  // -1 marks a logo not yet seen; only its first visible frame is stored. If none appeared, the
  // gaps would be 0 and fail.
  std::vector<int> startedAtFrame(4, -1);
  for (int frame = 0; frame < 120; ++frame) {
    Step();
    for (int i = 0; i < 4; ++i) {
      if (startedAtFrame[static_cast<std::size_t>(i)] < 0 && Scale(i) > 0.0f)
        startedAtFrame[static_cast<std::size_t>(i)] = frame;
    }
  }
  for (int i = 1; i < 4; ++i) {
    EXPECT_NEAR(startedAtFrame[static_cast<std::size_t>(i)] - startedAtFrame[static_cast<std::size_t>(i - 1)], 12, 1)
        << "logo " << i << " starts a delay after the one before";
  }
}

TEST_F(LogoFaderTest, AnUncoverDuringTheCoverStopsItAndItsCallback) {
  Logos(5);
  fader->HideImmediately();
  Callback covered;
  Callback uncovered;
  fader->Show(Note(covered));
  // A single logo already takes 1.1 s, so the cover of five is still running here.
  StepSeconds(0.35);
  fader->Hide(Note(uncovered));
  StepSeconds(3.0);
  EXPECT_EQ(covered.calls, 0) << "the level load would never start";
  EXPECT_EQ(uncovered.calls, 1);
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(Scale(i), 0.0f) << i;
}

TEST_F(LogoFaderTest, ImmediateSwitchesShuffleTheOrderForTheAnimationsAfter) {
  Logos(8);
  const std::vector<engine::Ref<engine::Transform>> before = fader->items;
  // A fixed seed makes the shuffle the same on each run.
  engine::Random::InitState(7);
  fader->ShowImmediately();
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(Scale(i), 1.0f);
  EXPECT_NE(fader->items, before) << "eight logos keeping their order by chance: 1 in 40320";
  EXPECT_TRUE(std::is_permutation(fader->items.begin(), fader->items.end(), before.begin()));
  const std::vector<engine::Ref<engine::Transform>> shuffled = fader->items;
  fader->Hide({});
  // A few frames into the uncover, enough to show that starting it did not reshuffle the list.
  StepSeconds(0.05);
  EXPECT_EQ(fader->items, shuffled) << "animations keep the order";
}

}  // namespace
