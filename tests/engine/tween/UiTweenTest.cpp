// Colour, alpha, fill and anchored-position tweens on components that offer those members.

#include <gtest/gtest.h>

#include "tests/engine/tween/TweenFixture.h"

namespace {

using namespace tween_test;
using engine::Ease;
using engine::Tween;
namespace tween = engine::tween;

class UiTweens : public TweenFixture {
 protected:
  // Both references are bound while the fixture is constructed; the base class, and with it box,
  // is ready by then.
  Swatch& swatch = box.AddComponent<Swatch>();
  Group& group = box.AddComponent<Group>();
};

TEST_F(UiTweens, ColourAndItsAlphaAreTweenedIndependently) {
  swatch.SetColor({1, 1, 1, 0});
  tween::Color(swatch, {0, 0, 1, 0.5f}, 1.0f).SetEase(Ease::Linear);
  tween::Fade(swatch, 1.0f, 0.5f).SetEase(Ease::Linear);  // made later: it has the last word on alpha
  Step(30);
  // Halfway, red has gone from 1 to 0.5 and blue stays at 1. The colour tween alone would put
  // alpha at 0.25, so 1 proves that the fade wrote last.
  EXPECT_NEAR(swatch.color().r, 0.5f, 1e-4f);
  EXPECT_NEAR(swatch.color().b, 1.0f, 1e-4f);
  EXPECT_NEAR(swatch.color().a, 1.0f, 1e-4f);
  Step(30);
  EXPECT_NEAR(swatch.color().r, 0.0f, 1e-4f);
  EXPECT_NEAR(swatch.color().a, 0.5f, 1e-4f) << "the fade ended; the colour tween still writes alpha";
}

TEST_F(UiTweens, FadeFromAppliesAtOnceOnAGroup) {
  group.SetAlpha(0.3f);
  Tween fadeIn = tween::Fade(group, 1.0f, 0.5f).From(0.0f);
  // Checked before any step: From writes the start value immediately and replaces the 0.3 set
  // above.
  EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
  Step(30);
  EXPECT_FALSE(fadeIn.IsActive());
  EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
}

TEST_F(UiTweens, FillAndOneAxisOfTheAnchoredPositionMoveAndNothingElse) {
  swatch.SetFillAmount(1.0f);
  swatch.SetAnchoredPosition({40, -20});
  tween::Fill(swatch, 0.0f, 1.0f).SetEase(Ease::Linear);
  tween::AnchorPosY(swatch, 100.0f, 1.0f).SetEase(Ease::Linear);
  Step(15);
  // Changes x in mid-tween. The y tween must leave it alone, so 70 is still there when y arrives
  // at 100.
  swatch.SetAnchoredPosition({70, swatch.anchoredPosition().y});  // layout moves it sideways
  Step(45);
  EXPECT_FLOAT_EQ(swatch.fillAmount(), 0.0f);
  EXPECT_EQ(swatch.anchoredPosition(), glm::vec2(70, 100));
  tween::AnchorPos(swatch, {0, 0}, 0.5f);
  Step(30);
  EXPECT_EQ(swatch.anchoredPosition(), glm::vec2(0, 0));
}

// The first argument names the owner, even though the value lives in a local variable. Killing by
// group therefore stops one tween, the point's.
TEST_F(UiTweens, AnyValueThroughGetterAndSetterBelongsToItsTarget) {
  float shown = 0.0f;
  Tween count = tween::To(
      &swatch, [&] { return shown; }, [&](float v) { shown = v; }, 100.0f, 1.0f);
  Step(60);
  EXPECT_FLOAT_EQ(shown, 100.0f);
  glm::vec2 point{0, 0};
  Tween move = tween::To(
      &group, [&] { return point; }, [&](glm::vec2 v) { point = v; }, glm::vec2(4, 2), 1.0f);
  Step(10);
  EXPECT_EQ(tween::Kill(group), 1);
  EXPECT_FALSE(move.IsActive());
  // Ten of 60 frames were played, and the kill leaves the point where it was instead of jumping to
  // the end.
  EXPECT_GT(point.x, 0.0f);
  EXPECT_LT(point.x, 4.0f);
  EXPECT_FALSE(count.IsActive());
}

}  // namespace
