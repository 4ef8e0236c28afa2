/*
 * Checks the label that follows a unit's level: its number, its height above the unit, its pulse
 * and flash colour, and how it hides. Level calls update the number at once, while the pulse and
 * the hiding play out over stepped frames. Most checks therefore first run 30 frames to let the
 * starting flash settle, then sample at chosen frames of the next one.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/units/Enemy.h"
#include "game/units/UnitLevelUI.h"
#include "tests/support/TrackWorld.h"

namespace {

constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

class UnitLevelUITest : public testing_support::TrackWorld {
 protected:
  /// A label 1.5 above the unit: a pulsing part with the number and a caption in white.
  UnitLevelUI& LabelOn(Unit& unit) {
    // The label hangs under the unit, so its local height is measured from the unit and it is
    // removed along with it.
    engine::GameObject& go = engine::GameObject::Create("Level label", &unit.transform());
    go.transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
    engine::GameObject& pulse = engine::GameObject::Create("Pulse", &go.transform());
    auto& number = engine::GameObject::Create("Number", &pulse.transform()).AddComponent<engine::Text>();
    auto& caption = engine::GameObject::Create("Caption", &pulse.transform()).AddComponent<engine::Text>();
    number.SetColor(kWhite);
    caption.SetColor(kWhite);
    auto& label = go.AddComponent<UnitLevelUI>();
    label.levelText = &number;
    label.levelLabelText = &caption;
    // The pulse scales this child, while hiding scales the label's own transform, so the two can
    // be checked apart.
    label.scaleTransform = &pulse.transform();
    label.increaseTextColor = kGreen;
    label.decreaseTextColor = kRed;
    label.unit = &unit;
    return label;
  }
  static glm::vec4 Colour(const engine::Ref<engine::Text>& text) { return glm::vec4(text->color()); }
};

TEST_F(UnitLevelUITest, ARiseShowsTheNumberLiftsTheLabelWithTheRingAndFlashesTheRiseColour) {
  Unit& unit = MakeUnit("Unit", 3);
  UnitLevelUI& label = LabelOn(unit);
  Step(30);
  EXPECT_EQ(label.levelText->text(), "3");
  // The label rises by the unit's ring radius: 0.2309 at level 3, and 0.3403 at level 5 below.
  EXPECT_NEAR(label.transform().localPosition().y, 1.5f + 0.2309f, 1e-4f);
  unit.AddRope(-1);
  unit.AddRope(-1);
  EXPECT_EQ(label.DisplayLevel(), 5);
  EXPECT_EQ(label.levelText->text(), "5");
  EXPECT_NEAR(label.transform().localPosition().y, 1.5f + 0.3403f, 1e-4f);
  Step(12);  // the top of the swell
  EXPECT_NEAR(label.scaleTransform->localScale().x, 1.2f, 0.02f);
  EXPECT_GT(Colour(label.levelText).g, 0.9f);
  // White also has full green, so only the drop in red proves that the flash has left white.
  EXPECT_LT(Colour(label.levelText).r, 0.1f);
  EXPECT_EQ(Colour(label.levelLabelText), Colour(label.levelText)) << "the caption takes the number's colour";
  // 26 frames after the change, the swell and the flash are both over.
  Step(14);
  EXPECT_NEAR(label.scaleTransform->localScale().x, 1.0f, 1e-3f);
  EXPECT_EQ(Colour(label.levelText), kWhite);
}

TEST_F(UnitLevelUITest, ALabelThatStartsLateShowsTheLevelWithARiseFlash) {
  Unit& unit = MakeUnit("Unit", 4);
  Step();
  // The unit has already announced its level by now, so the label has to pick up the 4 by itself
  // when it starts.
  UnitLevelUI& label = LabelOn(unit);
  Step(12);
  EXPECT_EQ(label.levelText->text(), "4");
  EXPECT_GT(Colour(label.levelText).g, 0.9f);
  EXPECT_LT(Colour(label.levelText).b, 0.1f);
}

TEST_F(UnitLevelUITest, ASecondChangeRestartsThePulseFromWhereTheFirstHadGot) {
  Unit& unit = MakeUnit("Unit", 3);
  UnitLevelUI& label = LabelOn(unit);
  Step(30);
  unit.AddRope(-1);
  // Stops short of the top at 12 frames, so the second change arrives in mid-swell.
  Step(8);
  const float swollen = label.scaleTransform->localScale().x;
  EXPECT_GT(swollen, 1.05f);
  unit.TakeDamage(1, false);
  Step();
  EXPECT_GE(label.scaleTransform->localScale().x, swollen) << "not snapped back to rest";
  // 12 frames after the second change. High red rules out the green of the first flash, and low
  // green rules out white.
  Step(11);
  EXPECT_GT(Colour(label.levelText).r, 0.9f) << "now the fall colour";
  EXPECT_LT(Colour(label.levelText).g, 0.1f);
}

TEST_F(UnitLevelUITest, ALabelShrinksAwayAtLevelZeroOrWhenItsEnemyIsOverrunYetKeepsCounting) {
  Unit& unit = MakeUnit("Unit", 2);
  UnitLevelUI& label = LabelOn(unit);
  Step(30);
  unit.TakeDamage(2, false);
  EXPECT_EQ(label.levelText->text(), "0");
  Step(12);
  EXPECT_GT(Colour(label.levelText).r, 0.9f);
  // 32 frames after the hit, well inside the unit's die delay, so the unit and its label still
  // exist to be read.
  Step(20);
  EXPECT_NEAR(label.transform().localScale().x, 0.0f, 1e-3f) << "hidden within half a second";

  Unit& overrunner = MakeUnit("Overrunner", 5);
  Enemy& enemy = MakeUnit<Enemy>("Enemy", 4, kEnemyLayer);
  UnitLevelUI& enemyLabel = LabelOn(enemy);
  Step(30);
  // Being consumed drains the levels over time instead of at once: 61 frames later the enemy has
  // gone from 4 to 2. The label is hidden by then, so hiding follows from the overrun and not from
  // reaching level 0.
  enemy.ConsumeBy(overrunner);
  Step(31);
  EXPECT_NEAR(enemyLabel.transform().localScale().x, 0.0f, 1e-3f);
  Step(30);
  EXPECT_EQ(enemyLabel.levelText->text(), "2") << "the number goes on counting down";
}

}  // namespace
