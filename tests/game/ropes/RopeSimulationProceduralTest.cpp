/*
 * Checks the trail whose points follow one another by interpolation and swing sideways, without
 * joints. Tests set the snaking and lerp values in a callback, then read what the build spread
 * over the points, or move the unit frame by frame and watch the trail follow. Two tests also
 * build the joints variant, since leaving the unit and refusing a foreign point template are rules
 * both keep.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/ropes/RopeVariantFixture.h"

namespace {

class RopeSimulationProceduralTest : public rope_testing::RopeVariantFixture {
 protected:
  template <class Configure>
  RopeSimulationProcedural& MakeTrail(int bones, Configure configure) {
    // Phases, amplitudes and leaders are handed out to the points while the trail is built, so the
    // callback is the place to set the values they derive from.
    return MakeVariant<RopeSimulationProcedural>(3, bones, "procedural_point", configure);
  }
  RopePointProcedural& ProceduralPoint(std::size_t i) { return static_cast<RopePointProcedural&>(VariantPoint(i)); }
};

// Phases from the tail step by 0.1 from 0.5, turn back once they pass 1 (a phase of exactly 1
// does not turn them) and wrap into 0 … 1 on the point.
TEST_F(RopeSimulationProceduralTest, PhasesStepFromTheTailAndTurnBackPastOne) {
  MakeTrail(10, [](RopeSimulationProcedural& s) {
    s.snakingStartOffset = 0.5f;
    s.snakingNextOffset = 0.1f;
    s.snakingMaxOffset = 0.3f;  // no speed: the phases stay as they were set
  });
  // The seventh step reaches 1.1, which shows as 0.1 on the point and reverses the direction; the
  // next values come down from there as 1.0, 0.9 and 0.8.
  const std::vector<float> fromTail = {0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 0.1f, 1.0f, 0.9f, 0.8f};
  for (std::size_t k = 0; k < fromTail.size(); ++k) {
    // k counts from the tail, so k = 0 is point 9 and k = 9 is the point at the unit.
    const std::size_t i = 9 - k;
    EXPECT_NEAR(ProceduralPoint(i).snakingCurrentOffset, fromTail[k], 1e-4f) << "point " << i;
  }
}

TEST_F(RopeSimulationProceduralTest, AmplitudesGrowTowardTheTailAndTheFirstPointRidesOnTheUnit) {
  MakeTrail(4, [](RopeSimulationProcedural& s) {
    s.snakingMinOffset = 0.0f;
    s.snakingMaxOffset = 1.0f;
    s.snakingSpeed = 2.0f;
    s.lerpValueHorizontal = 0.3f;
    s.lerpValueVertical = 0.4f;
  });
  // Point i gets the minimum plus i times the range over the number of points: with 0 to 1 over
  // four points the step is 0.25. The tail therefore stays at 0.75, below the configured maximum.
  const float amplitudes[] = {0.0f, 0.25f, 0.5f, 0.75f};
  for (std::size_t i = 0; i < 4; ++i) {
    RopePointProcedural& point = ProceduralPoint(i);
    EXPECT_NEAR(point.snakingMaxOffset, amplitudes[i], 1e-5f) << "point " << i;
    EXPECT_EQ(point.snakingSpeed, 2.0f);
    engine::Transform* leader = i == 0 ? &unit->transform() : &ProceduralPoint(i - 1).transform();
    EXPECT_EQ(point.followTransform.get(), leader) << "point " << i;
    // The configured lerp values do not reach the first point. With a factor of 1 and no z offset
    // it takes the unit's position outright instead of closing part of the gap, which is why an
    // exact comparison works further down.
    EXPECT_EQ(point.lerpValueHorizontal, i == 0 ? 1.0f : 0.3f);
    EXPECT_EQ(point.lerpValueVertical, i == 0 ? 1.0f : 0.4f);
    EXPECT_NEAR(point.zOffset, i == 0 ? 0.0f : -0.5f, 1e-5f);
  }
  EXPECT_EQ(variant->pointsParent->parent(), nullptr) << "the trail no longer moves with the unit's object";

  // The first point sits on the unit wherever it goes and never snakes.
  movement->EnableMove();
  unit->transform().SetPosition({2, 1.5f, 3});
  Step(2);
  EXPECT_EQ(ProceduralPoint(0).transform().position(), glm::vec3(2, 1.5f, 3));
  EXPECT_EQ(ProceduralPoint(0).snakeMovementTransform->localPosition(), glm::vec3(0.0f));
}

TEST_F(RopeSimulationProceduralTest, TheTrailFollowsTheUnitAndSnakesWithinItsAmplitudes) {
  MakeTrail(5, [](RopeSimulationProcedural& s) {
    s.lerpValueHorizontal = 0.3f;
    s.lerpValueVertical = 0.3f;
    s.snakingMaxOffset = 0.4f;
    s.snakingSpeed = 1.5f;
  });
  movement->EnableMove();
  float widest = 0.0f;
  glm::vec3 at = unit->transform().position();
  for (int frame = 0; frame < 240; ++frame) {
    at.z += 0.15f;
    // Twenty frames at 0.1 shift the unit 2 to the right, leaving 160 frames for the points to
    // catch up.
    if (frame >= 60 && frame < 80) at.x += 0.1f;
    unit->transform().SetPosition(at);
    Step();
    for (std::size_t i = 0; i < 5; ++i) {
      // The swing is kept on a separate transform, in local x. The point's own position stays free
      // of it, so the checks after the loop can ask for 0.05 although the tail swings by more than
      // 0.25.
      const float swing = ProceduralPoint(i).snakeMovementTransform->localPosition().x;
      EXPECT_LE(std::abs(swing), ProceduralPoint(i).snakingMaxOffset + 1e-5f);
      widest = std::max(widest, std::abs(swing));
    }
  }
  EXPECT_GT(widest, 0.25f) << "the tail swings";
  for (std::size_t i = 1; i < 5; ++i) {
    const glm::vec3 p = ProceduralPoint(i).transform().position();
    EXPECT_NEAR(p.x, at.x, 0.05f) << "caught up with the swerve, point " << i;
    // Each point rests 0.5 behind its leader, so point 4 is expected 2 behind the unit even while
    // the unit is still running.
    EXPECT_NEAR(p.z, at.z - 0.5f * static_cast<float>(i), 0.05f) << "point " << i;
  }
}

// Without a points container the points are made under the unit itself; they must leave it all
// the same, whichever variant moves them.
TEST_F(RopeSimulationProceduralTest, WithoutAContainerThePointsThemselvesLeaveTheUnit) {
  MakeVariant<RopeSimulationProcedural>(3, 3, "procedural_point",
                                        [](RopeSimulationProcedural& s) { s.pointsParent = nullptr; });
  for (const auto& point : variant->followPoints) EXPECT_EQ(point->transform().parent(), nullptr);
  // Building the second variant makes variant refer to the new trail, so the loop below looks at
  // the joint points.
  MakeVariant<RopeSimulationJoints>(3, 3, "joint_point", [](RopeSimulationJoints& s) { s.pointsParent = nullptr; });
  for (const auto& point : variant->followPoints) EXPECT_EQ(point->transform().parent(), nullptr);
}

TEST_F(RopeSimulationProceduralTest, APointTemplateOfAnotherKindStopsEitherVariant) {
  // The capture has to begin before the builds, because the template is checked and reported
  // during set-up.
  engine::LogCapture log;
  MakeVariant<RopeSimulationProcedural>(3, 4, "point", [](RopeSimulationProcedural&) {});
  EXPECT_TRUE(variant->followPoints.empty());
  // The procedural template is right for the other variant but carries no joint point, so it is
  // refused here as well. Each refusal is logged once under the name of its own template, which
  // lets one capture tell the two apart.
  MakeVariant<RopeSimulationJoints>(3, 4, "procedural_point", [](RopeSimulationJoints&) {});
  EXPECT_TRUE(variant->followPoints.empty());
  EXPECT_EQ(log.Count("'Point'"), 1) << log.Text();
  EXPECT_EQ(log.Count("'ProceduralPoint'"), 1) << log.Text();
}

}  // namespace
