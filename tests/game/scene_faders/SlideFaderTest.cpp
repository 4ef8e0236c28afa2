/*
 * Tests two faders that slide images over the screen: a pair of panels moving vertically and
 * clouds coming in from both sides. In both, the anchored positions set before the root is
 * activated are the covering places, and zero is the uncovered place the parts return to. The
 * panel fixture starts covered and the cloud fixture starts uncovered, so their first calls are
 * Hide and Show respectively. Each test times the callbacks and checks where the parts end up.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "game/scene_faders/FaderCloudAnimation.h"
#include "game/scene_faders/FaderUpToDownAnimation.h"
#include "tests/game/scene_faders/FaderWorld.h"

namespace {

using namespace Vellum::SceneFaders;

class UpToDownFaderTest : public fader_test::FaderWorld {
 protected:
  UpToDownFaderTest() {
    engine::GameObject& root = Ui("UpToDown");
    // Keeps the fader asleep until its images, positions and time are set, since waking is when it
    // records the covering places.
    root.SetActive(false);
    up = &UiImage("Up", &root).rectTransform();
    down = &UiImage("Down", &root).rectTransform();
    up->SetAnchoredPosition({0, -2600});  // covering places, recorded when the fader wakes
    down->SetAnchoredPosition({0, 2600});
    fader = &root.AddComponent<FaderUpToDownAnimation>();
    fader->upImage = up;
    fader->downImage = down;
    fader->animationTime = 1.0f;
    root.SetActive(true);
    fader->ShowImmediately();
  }

  FaderUpToDownAnimation* fader = nullptr;
  engine::RectTransform* up = nullptr;
  engine::RectTransform* down = nullptr;
};

TEST_F(UpToDownFaderTest, TheCoverLeavesDownwardsAndTheNextComesFromTheTop) {
  EXPECT_FALSE(up->gameObject().activeSelf()) << "covered: only the lower panel shows";
  Callback uncovered;
  fader->Hide(Note(uncovered));
  StepSeconds(0.25);
  EXPECT_GT(down->anchoredPosition().y, 0.0f);
  EXPECT_LT(down->anchoredPosition().y, 2600.0f) << "sliding out";
  ASSERT_TRUE(StepUntil([&] { return uncovered.calls > 0; }));
  // No frame has passed before Hide, so the time of the call is also the length of the slide: 0.5
  // s plus one frame is about 0.517 s, give or take one and a half frames.
  EXPECT_NEAR(uncovered.at, 0.5 + 1.0 / 60.0, 1.5 / 60.0) << "half the time, then one frame";
  EXPECT_FLOAT_EQ(down->anchoredPosition().y, 0.0f);
  EXPECT_FLOAT_EQ(up->anchoredPosition().y, 0.0f);
  EXPECT_TRUE(up->gameObject().activeSelf()) << "ready to come down";

  Callback covered;
  // The clock has moved on by now, so the second slide is measured from its own start.
  const double start = engine::Time::time();
  fader->Show(Note(covered));
  ASSERT_TRUE(StepUntil([&] { return covered.calls > 0; }));
  EXPECT_NEAR(covered.at - start, 0.5 + 1.0 / 60.0, 1.5 / 60.0);
  EXPECT_FLOAT_EQ(up->anchoredPosition().y, -2600.0f) << "came down";
  EXPECT_FALSE(up->gameObject().activeSelf());
  // The panels trade roles once the cover is down: the upper one is hidden and the lower one, back
  // at 2600, stands in for it, which is the state the test began with.
  EXPECT_FLOAT_EQ(down->anchoredPosition().y, 2600.0f) << "the cover is in place for the next uncover";
}

TEST_F(UpToDownFaderTest, ANewCallCancelsTheRunningSlideAndItsCallback) {
  Callback uncovered;
  Callback covered;
  fader->Hide(Note(uncovered));
  // 0.2 s is well inside the half-second slide, and the 2 s after Show would let a surviving
  // callback of Hide show itself.
  StepSeconds(0.2);
  fader->Show(Note(covered));
  StepSeconds(2.0);
  EXPECT_EQ(uncovered.calls, 0);
  EXPECT_EQ(covered.calls, 1);
}

class CloudFaderTest : public fader_test::FaderWorld {
 protected:
  CloudFaderTest() {
    engine::GameObject& root = Ui("Clouds");
    root.SetActive(false);
    fader = &root.AddComponent<FaderCloudAnimation>();
    // The upper bound sets when the callback comes, 0.6 s after the call, as the tests below
    // check.
    fader->minMaxMoveTime = {0.2f, 0.6f};
    fader->bgImage = &UiImage("Sky", &root);
    fader->loadingText = &Ui("Loading", &root).AddComponent<engine::CanvasGroup>();
    // Two different places show that each cloud goes back to its own recorded position and not to
    // a shared one.
    for (float x : {500.0f, 700.0f}) {
      engine::Image& cloud = UiImage("Left", &root);
      cloud.rectTransform().SetAnchoredPosition({x, 0});
      fader->leftParts.push_back(&cloud);
    }
    engine::Image& right = UiImage("Right", &root);
    right.rectTransform().SetAnchoredPosition({-600, 0});
    fader->rightParts.push_back(&right);
    root.SetActive(true);
    fader->HideImmediately();
  }
  float X(const engine::Image& cloud) const { return cloud.rectTransform().anchoredPosition().x; }

  FaderCloudAnimation* fader = nullptr;
};

TEST_F(CloudFaderTest, CloudsSlideToTheirPlacesOverAFadingSkyAndBackOut) {
  for (const auto& cloud : fader->leftParts) EXPECT_FLOAT_EQ(X(*cloud), 0.0f);
  EXPECT_FLOAT_EQ(fader->bgImage->alpha(), 0.0f);
  Callback covered;
  fader->Show(Note(covered));
  StepSeconds(0.1);
  // After 0.1 s no slide has had even its shortest time of 0.2 s, so the check is just that both
  // sides have left zero in their own directions.
  EXPECT_GT(X(*fader->leftParts[0]), 0.0f);
  EXPECT_LT(X(*fader->rightParts[0]), 0.0f);
  ASSERT_TRUE(StepUntil([&] { return covered.calls > 0; }));
  EXPECT_NEAR(covered.at, 0.6, 1.5 / 60.0) << "the slowest slide's length";
  EXPECT_FLOAT_EQ(X(*fader->leftParts[0]), 500.0f);
  EXPECT_FLOAT_EQ(X(*fader->leftParts[1]), 700.0f);
  EXPECT_FLOAT_EQ(X(*fader->rightParts[0]), -600.0f);
  EXPECT_FLOAT_EQ(fader->bgImage->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(fader->loadingText->alpha(), 1.0f);

  Callback uncovered;
  fader->Hide(Note(uncovered));
  ASSERT_TRUE(StepUntil([&] { return uncovered.calls > 0; }));
  EXPECT_FLOAT_EQ(X(*fader->leftParts[1]), 0.0f);
  EXPECT_FLOAT_EQ(X(*fader->rightParts[0]), 0.0f);
  EXPECT_FLOAT_EQ(fader->bgImage->alpha(), 0.0f);
}

TEST_F(CloudFaderTest, ASecondCoverRestartsAndOnlyItsCallbackComes) {
  Callback first;
  Callback second;
  fader->Show(Note(first));
  StepSeconds(0.4);
  const double restart = engine::Time::time();
  fader->Show(Note(second));
  StepSeconds(1.5);
  EXPECT_EQ(first.calls, 0);
  ASSERT_EQ(second.calls, 1);
  // Counted from the second call: a restarted cover takes its full 0.6 s again, not the 0.2 s the
  // first one had left.
  EXPECT_NEAR(second.at - restart, 0.6, 1.5 / 60.0);
  EXPECT_FLOAT_EQ(X(*fader->leftParts[0]), 500.0f);
}

}  // namespace
