/*
 * Plays the tutorial hints frame by frame and checks the path, scale, pivot, alpha or text against
 * the clock. Hint and Hand build a hint with its hand as a child, a test sets the timings and
 * calls Play, and Sample then steps the world and hands each frame's time to a lambda. The lambdas
 * note when a stage is first reached, and the checks after the run compare those times with sums
 * of the configured durations. The curve test at the top needs no world.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/tutorial/BernoulliLemniscate.h"
#include "game/ui/tutorial/Tutorial_DragToMove.h"
#include "game/ui/tutorial/Tutorial_HoldToMove.h"
#include "game/ui/tutorial/Tutorial_Swipe.h"
#include "game/ui/tutorial/Tutorial_TapToPlay.h"
#include "game/ui/tutorial/Tutorial_TypeText.h"
#include "tests/game/ui/HudFixture.h"

namespace {

using namespace Vellum::UI;

// (x² + y²)² = 2c²(x² − y²): the lemniscate with foci at ±c on the x axis; 0 on the curve.
float LemniscateResidual(glm::vec2 p, float c) {
  // At the right-hand tip, x = c√2 and y = 0, both terms are 4c⁴ and the result is 0. Away from
  // the curve the value grows with the fourth power of the size, so callers divide it by such a
  // power before they apply a tolerance.
  const float r2 = p.x * p.x + p.y * p.y;
  return r2 * r2 - 2.0f * c * c * (p.x * p.x - p.y * p.y);
}

TEST(BernoulliLemniscateTest, PointsLieOnTheFigureEightAroundTheCentreFromItsRightTip) {
  const glm::vec2 centre{100.0f, -40.0f};
  const float c = 150.0f;
  const std::vector<glm::vec2> points = BernoulliLemniscate::GeneratePoint(centre, c);
  ASSERT_EQ(points.size(), 63u) << "t = 0, 0.1, … 6.2";
  // With c = 150 the tip lies about 212.1 to the right of the centre, near x = 312.1.
  EXPECT_NEAR(points[0].x, centre.x + c * std::sqrt(2.0f), 1e-3f) << "starts at the right-hand tip";
  EXPECT_NEAR(points[0].y, centre.y, 1e-4f);
  float minX = 1e9f, maxX = -1e9f;
  for (const glm::vec2 p : points) {
    const glm::vec2 q = p - centre;
    EXPECT_NEAR(LemniscateResidual(q, c) / std::pow(c, 4.0f), 0.0f, 1e-4f) << q.x << "," << q.y;
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
  }
  // The left-hand tip falls between two samples, so the tolerance is wider here, 1.5 units for c =
  // 150.
  EXPECT_NEAR(minX, -c * std::sqrt(2.0f), 0.01f * c) << "reaches the left-hand tip";
  // Point 5 is t = 0.5, early on the right loop. Point 62 is t = 6.2, just short of the full turn
  // at about 6.28, so it still lies a little below the start.
  EXPECT_GT(points[5].y, centre.y) << "the right loop is run upwards first";
  EXPECT_LT(points[62].y, centre.y) << "and closes from below";
}

class HintTest : public hud_tests::HudFixture {
 protected:
  template <class H>
  H& Hint(const std::string& name) {
    engine::GameObject& go = Element(name, {540, 400}, {700, 360});
    return go.AddComponent<H>();
  }
  // The hand is a child of the hint, so it goes off together with the hint's object.
  engine::RectTransform& Hand(engine::Component& hint, glm::vec2 position = {0, 0}) {
    return *engine::AsRectTransform(&Element("Hand", position, {230, 230}, &hint.transform()).transform());
  }
  /// Calls sample once per frame for `seconds`, passing the time since the start.
  template <class F>
  void Sample(double seconds, F sample) {
    const int frames = static_cast<int>(std::ceil(seconds / kFrame - 1e-9));
    // Counts from 1 because the step comes before the sample: the first call sees the state after
    // one frame and gets that frame's time.
    for (int i = 1; i <= frames; ++i) {
      Step();
      sample(i * kFrame);
    }
  }
};

TEST_F(HintTest, DragHandTracesTheFigureEightAroundItsOwnStartOnceEveryMoveTime) {
  auto& hint = Hint<Tutorial_DragToMove>("Drag");
  engine::RectTransform& hand = Hand(hint, {120, 80});
  // Markers away from the hand: they set only the size (focus distance 160).
  hint.leftInfinityCenter = &Element("Left", {400, 300}, {0, 0}, &hint.transform()).transform();
  // The markers are 720 - 400 = 320 apart, and half of that is the focus distance of 160.
  hint.rightInfinityCenter = &Element("Right", {720, 300}, {0, 0}, &hint.transform()).transform();
  hint.hand = &hand;
  hint.moveTime = 2.1f;  // 63 steps of 1/30 s
  const glm::vec2 home(hand.localPosition());
  // Distance from the centre to either tip, about 226.3.
  const float a = 160.0f * std::sqrt(2.0f);

  hint.Play();
  ASSERT_TRUE(hint.gameObject().activeSelf());
  std::vector<glm::vec2> path;
  // Positions are stored relative to home, since the figure is drawn around the hand's start and
  // not between the markers.
  Sample(2.1, [&](double) { path.push_back(glm::vec2(hand.localPosition()) - home); });
  float minX = 1e9f, maxX = -1e9f, nearestToHome = 1e9f;
  for (std::size_t i = 4; i < path.size(); ++i) {  // after the first step from the centre to the tip
    EXPECT_LT(std::abs(LemniscateResidual(path[i], 160.0f)) / std::pow(a, 4.0f), 0.01f) << "frame " << i;
    minX = std::min(minX, path[i].x);
    maxX = std::max(maxX, path[i].x);
    nearestToHome = std::min(nearestToHome, glm::length(path[i]));
  }
  // Frames rarely fall exactly on a tip, hence the margin of 3 percent.
  EXPECT_NEAR(maxX, a, 0.03f * a);
  EXPECT_NEAR(minX, -a, 0.03f * a);
  EXPECT_LT(nearestToHome, 0.05f * a) << "the loops cross at the hand's start";
  EXPECT_FLOAT_EQ(hand.localPosition().z, 0.0f);

  // One figure later (and a frame) the hand is back at the tip and goes round again.
  Sample(0.1, [&](double) {});
  EXPECT_NEAR(hand.localPosition().x - home.x, a, 0.05f * a);

  Sample(0.5, [&](double) {});
  hint.Stop();
  EXPECT_FALSE(hint.gameObject().activeSelf());
  const glm::vec3 stoppedAt = hand.localPosition();
  Step(30);
  EXPECT_EQ(hand.localPosition(), stoppedAt) << "the hand stops with the hint";

  hint.Play();  // played again mid-figure: still around the same start
  // Play puts the hand back to its first position. Taking the place where it was stopped as the
  // new centre would shift the figure with each replay.
  EXPECT_EQ(glm::vec2(hand.localPosition()), home);
  Sample(2.1, [&](double) { maxX = std::max(maxX, hand.localPosition().x - home.x); });
  EXPECT_NEAR(maxX, a, 0.03f * a);
}

TEST_F(HintTest, HoldHandPressesSlidesToBothSidesAndLetsGoEveryCycle) {
  auto& hint = Hint<Tutorial_HoldToMove>("Hold");
  engine::RectTransform& hand = Hand(hint);
  hint.hand = &hand;
  hint.pressTime = 0.2f;
  hint.moveTime = 1.0f;
  // Press 0.2, to the left 0.5, to the right 1.0, back to the centre 0.5, release 0.2 and the
  // interval of 0.5 add up to 2.9 s.
  hint.interval = 0.5f;  // a cycle every 2.9 s

  hint.Play();
  // A value of -1 means not seen yet. Each stage is looked for only after the one before it was
  // found, so a stage that is skipped leaves the later ones at -1 too.
  double pressedAt = -1, leftAt = -1, rightAt = -1, centredAt = -1, releasedAt = -1, secondPressAt = -1;
  Sample(3.2, [&](double t) {
    const float scale = hand.localScale().x;
    // The slide shows in the pivot and not in the position: 0.5 is the centre, and 0 and 1 are the
    // two ends.
    const float pivot = hand.pivot().x;
    EXPECT_NEAR(hand.localScale().y, scale, 1e-6f);
    EXPECT_FLOAT_EQ(hand.pivot().y, 0.5f);
    if (pressedAt < 0 && scale <= 0.8f + 1e-4f) pressedAt = t;
    if (pressedAt >= 0 && leftAt < 0 && pivot <= 1e-4f) leftAt = t;
    if (leftAt >= 0 && rightAt < 0 && pivot >= 1.0f - 1e-4f) rightAt = t;
    if (rightAt >= 0 && centredAt < 0 && std::abs(pivot - 0.5f) < 1e-4f) centredAt = t;
    if (centredAt >= 0 && releasedAt < 0 && scale >= 1.0f - 1e-4f) releasedAt = t;
    if (releasedAt >= 0 && secondPressAt < 0 && scale < 0.99f) secondPressAt = t;
    if (pressedAt >= 0 && centredAt < 0) {
      EXPECT_LE(scale, 0.8f + 1e-4f) << "held down while sliding, t " << t;
    }
  });
  // Each step of the chain starts in the frame after the one before has ended.
  constexpr double kSlack = 6 * kFrame;
  EXPECT_NEAR(pressedAt, 0.2, kSlack);
  EXPECT_NEAR(leftAt, 0.7, kSlack);
  EXPECT_NEAR(rightAt, 1.7, kSlack);
  EXPECT_NEAR(centredAt, 2.2, kSlack);
  EXPECT_NEAR(releasedAt, 2.4, kSlack);
  EXPECT_NEAR(secondPressAt, 2.9, 2 * kFrame) << "the next cycle on the clock, not after the last one";
}

TEST_F(HintTest, SwipeHandSlidesOutFromTheCentreToEachSideFadingAsItGoes) {
  auto& hint = Hint<Tutorial_Swipe>("Swipe");
  engine::RectTransform& hand = Hand(hint);
  engine::Image& image = hand.gameObject().AddComponent<engine::Image>();
  hint.hand = &image;
  hint.moveTime = 1.2f;

  hint.Play();
  bool sawLeft = false, sawRight = false, secondCycle = false;
  Sample(1.5, [&](double t) {
    const float x = hand.pivot().x;
    const float alpha = image.alpha();
    // Each side takes half of moveTime, 0.6 s. The windows leave out the frames around 0.6 and 1.2
    // s, where the hand jumps back to the centre.
    if (t < 0.55) {
      EXPECT_LE(x, 0.5f + 1e-5f) << t;
      // At the centre x is 0.5 and alpha 1, and at the left end both are 0. The right side mirrors
      // this with 2 - 2x, which is 1 at 0.5 and 0 at 1.
      EXPECT_NEAR(alpha, 2.0f * x, 1e-4f) << "fades as it leaves the centre, t " << t;
      sawLeft = sawLeft || x < 0.05f;
    } else if (t > 0.65 && t < 1.15) {
      EXPECT_GE(x, 0.5f - 1e-5f) << t;
      EXPECT_NEAR(alpha, 2.0f - 2.0f * x, 1e-4f) << t;
      sawRight = sawRight || x > 0.95f;
    } else if (t > 1.3) {
      secondCycle = secondCycle || x < 0.45f;
    }
  });
  EXPECT_TRUE(sawLeft);
  EXPECT_TRUE(sawRight);
  EXPECT_TRUE(secondCycle) << "a new cycle every moveTime";
}

TEST_F(HintTest, TapHandPressesWhileTheRingFlashesUnderIt) {
  auto& hint = Hint<Tutorial_TapToPlay>("Tap");
  engine::RectTransform& hand = Hand(hint);
  engine::Image& ring = Element("Ring", {0, 0}, {150, 150}, &hint.transform()).AddComponent<engine::Image>();
  // Red and opaque, so the white and clear ring after Play must have been set by Play.
  ring.SetColor({1, 0, 0, 1});
  hint.hand = &hand;
  hint.circle = &ring;
  hint.moveTime = 0.4f;
  hint.interval = 0.6f;  // a tap every 1.4 s

  hint.Play();
  EXPECT_EQ(ring.color(), glm::vec4(1, 1, 1, 0)) << "white and clear at the start";
  double deepest = -1, brightest = -1, ringOut = -1, secondTap = -1;
  float minScale = 1.0f, maxAlpha = 0.0f;
  Sample(1.6, [&](double t) {
    const float scale = hand.localScale().x;
    // The first second holds just one tap, with 0.4 s down and 0.4 s up, so the extremes found
    // here belong to that tap.
    if (t < 1.0) {
      // The strict comparison keeps the first frame at the lowest scale, so later frames at the
      // same scale don't move the time.
      if (scale < minScale) minScale = scale, deepest = t;
      if (ring.alpha() > maxAlpha) maxAlpha = ring.alpha(), brightest = t;
      // The ring's flash is centred on the bottom of the press at 0.4 s and reaches 0.14 s to
      // either side, from 0.26 to 0.54 s.
      if (t < 0.26 - kFrame) {
        EXPECT_EQ(ring.alpha(), 0.0f) << "the ring waits for the finger, t " << t;
      }
      // Counts only once the ring has been bright, as its alpha is also 0 before the flash.
      if (brightest > 0 && ringOut < 0 && ring.alpha() == 0.0f) ringOut = t;
    } else if (secondTap < 0 && scale < 1.0f - 1e-5f) {
      secondTap = t;
    }
    if (t > 0.9 && t < 1.4 - kFrame) {
      EXPECT_NEAR(scale, 1.0f, 1e-4f) << "released between taps, t " << t;
    }
  });
  EXPECT_NEAR(minScale, 0.9f, 1e-3f);
  EXPECT_NEAR(deepest, 0.4, 2 * kFrame);
  EXPECT_NEAR(maxAlpha, 1.0f, 1e-3f);
  EXPECT_NEAR(brightest, 0.4, 2 * kFrame) << "brightest at the bottom of the press";
  EXPECT_NEAR(ringOut, 0.54, 3 * kFrame);
  EXPECT_NEAR(secondTap, 1.4, 2 * kFrame) << "the next tap on the clock";
}

TEST_F(HintTest, TypedTextCompletesAfterItsTime) {
  struct Case {
    const char* text;
    TimeType type;
    float time;
    double firstCharAt;
    double completeAt;
  };
  // FullTime shares the time among the characters, so the first one comes after 2.0 / 10 = 0.2 s.
  // The last row needs characters to be counted and not bytes: 1.2 / 6 = 0.2 s, while eight bytes
  // would give 0.15 s.
  const Case cases[] = {
      {"Drag to go", TimeType::FullTime, 2.0f, 0.2, 2.0},         // 10 characters in 2 s
      {"Drag to go", TimeType::TimeForEachChar, 0.1f, 0.1, 1.0},  // 10 × 0.1 s
      {"Gå på!", TimeType::FullTime, 1.2f, 0.2, 1.2},             // six characters, eight bytes
  };
  for (const Case& c : cases) {
    auto& hint = Hint<Tutorial_TypeText>("Type");
    engine::Text& label = hint.gameObject().AddComponent<engine::Text>();
    label.SetText(c.text);
    hint.text = &label;
    hint.time = c.time;
    hint.timeType = c.type;
    // Switched off beforehand, so that Play has to switch the object on.
    hint.gameObject().SetActive(false);

    hint.Play();
    EXPECT_TRUE(hint.gameObject().activeSelf());
    EXPECT_EQ(label.text(), "");
    double first = -1, complete = -1;
    std::vector<std::string> seen;
    Sample(c.completeAt + 0.2, [&](double t) {
      if (first < 0 && !label.text().empty()) first = t;
      if (complete < 0 && label.text() == c.text) complete = t;
      // Keeps each distinct text once, in order, however many frames it stays on the label.
      if (seen.empty() || seen.back() != label.text()) seen.push_back(label.text());
    });
    EXPECT_NEAR(first, c.firstCharAt, 1.5 * kFrame) << c.text;
    EXPECT_NEAR(complete, c.completeAt, 1.5 * kFrame) << c.text;
    for (std::size_t i = 1; i < seen.size(); ++i) {
      // Searching backwards from position 0 can match only at the start, so this asks whether each
      // text begins with the one before it.
      EXPECT_EQ(seen[i].rfind(seen[i - 1], 0), 0u) << "one character at a time: " << seen[i];
    }
    hint.gameObject().SetActive(false);
  }
}

TEST_F(HintTest, TypedTextPlayedAgainMidwayTypesTheWholeTextAgain) {
  auto& hint = Hint<Tutorial_TypeText>("Type");
  engine::Text& label = hint.gameObject().AddComponent<engine::Text>();
  label.SetText("Tap to play");
  hint.text = &label;
  hint.time = 0.1f;
  hint.Play();
  Wait(0.45);
  // After 0.45 s at 0.1 s for each character, four are there, counting the space.
  ASSERT_EQ(label.text(), "Tap ");
  // The label holds only "Tap " at this point, so the hint must type the text it had at first and
  // not what it finds on the label.
  hint.Play();
  EXPECT_EQ(label.text(), "");
  // All 11 characters need 1.1 s.
  Wait(1.2);
  EXPECT_EQ(label.text(), "Tap to play");
}

}  // namespace
