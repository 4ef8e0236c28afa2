// Easings at sample points against their textbook formulas, and the properties every curve keeps.

#include <array>
#include <string>

#include <gmock/gmock.h>

#include "engine/scene/FieldReader.h"
#include "engine/tween/Ease.h"

namespace {

using engine::Ease;

// One row of expected values for an easing, in the order of the sample times in the first test.
struct Samples {
  Ease ease;
  std::array<float, 3> at;  // values at t = 0.25, 0.5, 0.8
};

// Worked out from the closed formulas (Back overshoot 1.70158, Elastic period 0.3 / 0.45,
// Bounce 7.5625 / 2.75), independently of the code under test.
const Samples kTable[] = {
    {Ease::Linear, {0.25f, 0.5f, 0.8f}},
    {Ease::InSine, {0.076120f, 0.292893f, 0.690983f}},
    {Ease::OutSine, {0.382683f, 0.707107f, 0.951057f}},
    {Ease::InOutSine, {0.146447f, 0.500000f, 0.904508f}},
    {Ease::InQuad, {0.062500f, 0.250000f, 0.640000f}},
    {Ease::OutQuad, {0.437500f, 0.750000f, 0.960000f}},
    {Ease::InOutQuad, {0.125000f, 0.500000f, 0.920000f}},
    {Ease::InCubic, {0.015625f, 0.125000f, 0.512000f}},
    {Ease::OutCubic, {0.578125f, 0.875000f, 0.992000f}},
    {Ease::InOutCubic, {0.062500f, 0.500000f, 0.968000f}},
    {Ease::InQuart, {0.003906f, 0.062500f, 0.409600f}},
    {Ease::OutQuart, {0.683594f, 0.937500f, 0.998400f}},
    {Ease::InOutQuart, {0.031250f, 0.500000f, 0.987200f}},
    {Ease::InQuint, {0.000977f, 0.031250f, 0.327680f}},
    {Ease::OutQuint, {0.762695f, 0.968750f, 0.999680f}},
    {Ease::InOutQuint, {0.015625f, 0.500000f, 0.994880f}},
    {Ease::InExpo, {0.005524f, 0.031250f, 0.250000f}},
    {Ease::OutExpo, {0.823223f, 0.968750f, 0.996094f}},
    {Ease::InOutExpo, {0.015625f, 0.500000f, 0.992188f}},
    {Ease::InCirc, {0.031754f, 0.133975f, 0.400000f}},
    {Ease::OutCirc, {0.661438f, 0.866025f, 0.979796f}},
    {Ease::InOutCirc, {0.066987f, 0.500000f, 0.958258f}},
    {Ease::InBack, {-0.064137f, -0.087698f, 0.294198f}},
    {Ease::OutBack, {0.817410f, 1.087697f, 1.046451f}},
    {Ease::InOutBack, {-0.099682f, 0.500000f, 1.092556f}},
    {Ease::InElastic, {-0.005524f, -0.015625f, -0.125000f}},
    {Ease::OutElastic, {0.911612f, 1.015625f, 1.001953f}},
    {Ease::InOutElastic, {0.011969f, 0.500000f, 1.003906f}},
    {Ease::InBounce, {0.027344f, 0.234375f, 0.697500f}},
    {Ease::OutBounce, {0.472656f, 0.765625f, 0.940000f}},
    {Ease::InOutBounce, {0.117188f, 0.500000f, 0.886250f}},
};

TEST(Ease, MatchesItsFormulaAtSamplePointsAndKeepsItsEnds) {
  // Must keep the order and length of Samples::at, since the two are matched by index.
  constexpr std::array<float, 3> kTimes = {0.25f, 0.5f, 0.8f};
  for (const Samples& row : kTable) {
    const std::string name(engine::EaseName(row.ease));
    SCOPED_TRACE(name);
    for (std::size_t i = 0; i < kTimes.size(); ++i) {
      // The table is rounded to six decimals and the curves are computed in float, so a small
      // absolute tolerance is allowed. InQuad at 0.8, for example, gives 0.8 * 0.8 = 0.64.
      EXPECT_NEAR(engine::EaseValue(row.ease, kTimes[i]), row.at[i], 2e-5f) << "t = " << kTimes[i];
    }
    // Back and Elastic leave the range 0 to 1 on the way, but they too must begin at 0 and end at
    // 1, or a tween would miss its target value.
    EXPECT_FLOAT_EQ(engine::EaseValue(row.ease, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(engine::EaseValue(row.ease, 1.0f), 1.0f);
    // Out of range time is clamped, so a late frame never overshoots the end.
    EXPECT_FLOAT_EQ(engine::EaseValue(row.ease, 1.5f), 1.0f);
    EXPECT_FLOAT_EQ(engine::EaseValue(row.ease, -0.5f), 0.0f);
  }
}

TEST(Ease, EveryEaseIsListedAndFoundByItsName) {
  // Enum values count from 0, so the last one plus 1 is the number of easings: 31, from Linear
  // plus ten families of three. An easing added after InOutBounce needs a new bound here as well
  // as a row.
  EXPECT_EQ(std::size(kTable), static_cast<std::size_t>(Ease::InOutBounce) + 1) << "the table misses an easing";
  for (const Samples& row : kTable) {
    const std::string_view name = engine::EaseName(row.ease);
    ASSERT_FALSE(name.empty());
    // Going from value to name and back must give the same easing, which also shows that no two
    // rows share a name.
    EXPECT_EQ(engine::EaseFromName(name), row.ease) << name;
  }
  EXPECT_EQ(engine::EaseFromName("OutQuad"), Ease::OutQuad);
  // Names are matched with their case, and a failed lookup gives nullopt rather than the default
  // easing.
  EXPECT_EQ(engine::EaseFromName("outquad"), std::nullopt);
  EXPECT_EQ(engine::EaseFromName(""), std::nullopt);
  EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
}

TEST(Ease, ConfigurationFieldReadsAnEaseByName) {
  // ReadField asks for a resolver whatever the field type. An easing holds no reference, so this
  // one just reports an error if it is called.
  struct NoReferences final : engine::ReferenceResolver {
    engine::Object* Resolve(const nlohmann::ordered_json&, const std::type_info&, std::string& error) override {
      error = "no references here";
      return nullptr;
    }
  } refs;
  // Starts at a value other than the one read, so the check below proves that the field was
  // written.
  Ease ease = Ease::Linear;
  std::string error;
  EXPECT_TRUE(engine::ReadField(engine::FieldTypeOf<Ease>(), &ease, "InOutElastic", refs, error)) << error;
  EXPECT_EQ(ease, Ease::InOutElastic);
  EXPECT_FALSE(engine::ReadField(engine::FieldTypeOf<Ease>(), &ease, "Wobbly", refs, error));
  EXPECT_THAT(error, testing::HasSubstr("Wobbly"));
  // A name that is refused leaves the field as it was, so the earlier value stays.
  EXPECT_EQ(ease, Ease::InOutElastic);
}

}  // namespace
