/*
 * Checks a slider driven by scripted pointer input and by code. The fixture builds the track with
 * a fill and a handle and records each reported value, so the tests can compare the exact series
 * of notifications. Input is queued in the script first and then played by stepping as many frames
 * as it needs.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

namespace ui_tests {
namespace {

// A slider 800 reference units wide across the middle of the screen: x from 140 to 940.
class SliderFixture : public UiFixture {
 protected:
  SliderFixture() {
    engine::Image& track = ImageElement("Slider", nullptr, {800, 40});
    slider = &track.gameObject().AddComponent<engine::Slider>();
    fill = &Element("Fill", &track.transform(), {0, 0});
    handle = &Element("Handle", &track.transform(), {0, 0});
    // The slider places both rectangles through their anchors, which is why the tests read anchors
    // as fractions of the track.
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->onValueChanged.Subscribe([this](float v) { values.push_back(v); });
  }
  // Fractions above 1 give points beyond the right end, used to test clamping.
  static glm::vec2 At(float fraction) { return {140.0f + 800.0f * fraction, 960.0f}; }

  engine::Slider* slider;
  engine::RectTransform* fill;
  engine::RectTransform* handle;
  std::vector<float> values;
};

TEST_F(SliderFixture, PressAndDragSetTheValueAlongTheTrack) {
  slider->SetMinValue(10);
  slider->SetMaxValue(20);
  // Drops anything the range changes reported, so only the drag is compared.
  values.clear();
  // The script fills six frames, one for each position plus the release and the move after it. The
  // values follow 10 + 10 x fraction, so 0.25 gives 12.5, and 1.5 is held at 20.
  script.Press(At(0.25f)).NextFrame().MoveTo(At(0.75f)).NextFrame().MoveTo(At(1.5f)).NextFrame().MoveTo(At(0.5f));
  script.NextFrame().Release().NextFrame().MoveTo(At(0.1f));
  Step(6);
  EXPECT_EQ(values, (std::vector<float>{12.5f, 17.5f, 20.0f, 15.0f})) << "the move after the release changes nothing";
  EXPECT_FLOAT_EQ(slider->value(), 15.0f);
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.5f);
  EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.5f);
  EXPECT_NEAR(fill->GetWorldCorners()[2].x, 540.0f, 1e-3f);
}

TEST_F(SliderFixture, WholeNumbersRoundAndEqualValuesDoNotNotify) {
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  // The raw values 3.3, 3.4 and 3.6 round to 3, 3 and 4; the repeated 3 is not reported.
  script.Press(At(0.33f)).NextFrame().MoveTo(At(0.34f)).NextFrame().MoveTo(At(0.36f));
  Step(3);
  EXPECT_EQ(values, (std::vector<float>{3.0f, 4.0f}));
}

TEST_F(SliderFixture, ReversedDirectionMeasuresFromTheOtherEnd) {
  slider->direction = engine::SliderDirection::RightToLeft;
  script.Press(At(0.2f));
  Step();
  EXPECT_FLOAT_EQ(slider->value(), 0.8f);
  // The fill grows from the right end, so its left anchor is 1 - 0.8 = 0.2.
  EXPECT_FLOAT_EQ(fill->anchorMin().x, 0.2f);
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.0f);
}

TEST_F(SliderFixture, NonInteractableSliderIgnoresThePointer) {
  slider->SetInteractable(false);
  script.Press(At(0.5f)).NextFrame().MoveTo(At(0.9f));
  Step(2);
  EXPECT_TRUE(values.empty());
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

TEST_F(SliderFixture, CodeSetsAreClampedAndRangeChangesKeepTheValueInside) {
  slider->SetValue(5.0f);
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  // The value changes but the list keeps only the earlier clamped 1.
  slider->SetValueWithoutNotify(0.5f);
  EXPECT_EQ(values, (std::vector<float>{1.0f}));
  slider->SetMaxValue(0.25f);
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 1.0f);
  // Minimum and maximum are now equal, so the normalized value must be 0 rather than the result of
  // a division by zero.
  slider->SetMinValue(0.25f);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.0f) << "an empty range";
}

}  // namespace
}  // namespace ui_tests
