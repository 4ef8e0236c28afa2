/*
 * Checks the towed trail, whose points are physics bodies joined one behind the other to the
 * unit's body. Each test builds a chain through MakeChain or the fixture's MakeVariant, then reads
 * the joints directly or moves the unit and steps the world. The fixture's unit, body and variant
 * refer to the chain built last, so a test that builds several in a loop destroys the unit before
 * building the next.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/ropes/RopeVariantFixture.h"

namespace {

class RopeSimulationJointsTest : public rope_testing::RopeVariantFixture {
 protected:
  // The settings go in through the callback because the joints already carry their mass scales and
  // connected bodies when MakeVariant returns. Setting firstConnectedBody here also keeps the
  // fallback to the unit's own body, and its warning, out of the other tests.
  RopeSimulationJoints& MakeChain(int bones, glm::vec2 massRange = {1, 5}) {
    return MakeVariant<RopeSimulationJoints>(3, bones, "joint_point", [massRange](RopeSimulationJoints& s) {
      s.jointsMassMinMax = massRange;
      s.firstConnectedBody = s.GetComponent<engine::Rigidbody>();
    });
  }
  // The cast is unchecked: it holds only for a trail built from the joint point template, and i
  // must be below the number of points.
  RopePointJoint& JointPoint(std::size_t i) { return static_cast<RopePointJoint&>(VariantPoint(i)); }
};

struct MassCase {
  glm::vec2 range;
  std::vector<float> scales;  // from the unit to the tail
};

// The range is divided by the number of points, not by the gaps between them, so the tail stops
// one step short of the minimum. For {1, 5} and four points the step is (5 - 1) / 4 = 1, giving 5,
// 4, 3, 2; equal ends give a step of 0 and the same scale everywhere.
TEST_F(RopeSimulationJointsTest, MassScalesFallFromTheUnitToTheTail) {
  const MassCase cases[] = {
      {{1, 5}, {5, 4, 3, 2}},
      {{0.5f, 1.5f}, {1.5f, 1.25f, 1.0f, 0.75f}},
      {{2, 2}, {2, 2, 2, 2}},
  };
  for (const MassCase& c : cases) {
    SCOPED_TRACE(c.range.x);
    RopeSimulationJoints& chain = MakeChain(static_cast<int>(c.scales.size()), c.range);
    ASSERT_EQ(chain.followPoints.size(), c.scales.size());
    for (std::size_t i = 0; i < c.scales.size(); ++i) {
      ASSERT_NE(JointPoint(i).joint, nullptr);
      EXPECT_NEAR(JointPoint(i).joint->massScale(), c.scales[i], 1e-5f) << "point " << i;
    }
    engine::Destroy(unit->gameObject());
    Step();
  }
}

TEST_F(RopeSimulationJointsTest, EachPointHangsOnThePointAheadWhereItWasBuilt) {
  MakeChain(4);
  for (std::size_t i = 0; i < 4; ++i) {
    RopePointJoint& point = JointPoint(i);
    ASSERT_EQ(point.joint.get(), point.gameObject().GetComponent<engine::ConfigurableJoint>());
    ASSERT_EQ(point.Rigidbody(), point.gameObject().GetComponent<engine::Rigidbody>());
    // Point 0 has no point ahead, so it hangs on the unit's body with its anchor at the centre.
    // The others anchor 0.5 behind the body ahead, which is the length of one link.
    engine::Rigidbody* ahead = i == 0 ? body : JointPoint(i - 1).Rigidbody();
    EXPECT_EQ(point.joint->connectedBody(), ahead) << "point " << i;
    const glm::vec3 expected = i == 0 ? glm::vec3(0.0f) : glm::vec3(0, 0, -0.5f);
    EXPECT_NEAR(glm::distance(point.joint->connectedAnchor(), expected), 0.0f, 1e-5f) << "point " << i;
  }
  engine::Transform& points = *variant->pointsParent.get();
  EXPECT_EQ(points.parent(), nullptr) << "a moving parent would teleport the bodies";
  EXPECT_EQ(VariantPoint(0).transform().parent(), &points);
}

// The unit runs ahead, swerves a lane to the right and runs on: the chain is towed along, bends
// on the swerve, and keeps its link lengths and its swing limits all the way.
TEST_F(RopeSimulationJointsTest, TheTowedChainKeepsItsLinksAndSwingLimits) {
  MakeChain(6);
  movement->EnableMove();
  float largestBend = 0.0f;
  float worstStretch = 0.0f;
  glm::vec3 at = unit->transform().position();
  for (int frame = 0; frame < 150; ++frame) {
    at.z += 0.15f;
    // Twenty frames at 0.15 make a swerve of 3 to the right. Forward speed is the same, so the
    // unit runs at 45 degrees meanwhile, and the 70 frames that follow give the chain time to
    // straighten.
    if (frame >= 60 && frame < 80) at.x += 0.15f;
    unit->transform().SetPosition(at);
    Step();
    // Point 0 sits on the unit, which never turns: the first link's rest direction is straight back.
    glm::vec3 in(0, 0, -1);
    glm::vec3 from = VariantPoint(0).transform().position();
    // The first joint has no length, so its whole distance from the unit counts as stretch; for
    // later links it is the departure from 0.5, either way.
    worstStretch = std::max(worstStretch, glm::distance(from, unit->transform().position()));
    for (std::size_t i = 1; i < 6; ++i) {
      const glm::vec3 p = VariantPoint(i).transform().position();
      worstStretch = std::max(worstStretch, std::abs(glm::distance(p, from) - 0.5f));
      const glm::vec3 out = glm::normalize(p - from);
      // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN,
      // hence the clamp.
      largestBend = std::max(largestBend, glm::degrees(std::acos(std::clamp(glm::dot(in, out), -1.0f, 1.0f))));
      in = out;
      from = p;
    }
  }
  EXPECT_LT(worstStretch, 0.1f) << "a fifth of a link at most, on the hardest swerve";
  EXPECT_GT(largestBend, 10.0f) << "the swerve bends the chain";
  EXPECT_LT(largestBend, 30.0f) << "no link folds beyond its swing limits";
  const glm::vec3 tail = VariantPoint(5).transform().position();
  // Six points make five links of 0.5, so a straight chain ends 2.5 behind the unit.
  EXPECT_NEAR(tail.z, at.z - 2.5f, 0.3f) << "towed along, straightened out behind the unit";
  EXPECT_NEAR(tail.x, at.x, 0.3f);
}

TEST_F(RopeSimulationJointsTest, TheChainLetsGoOfADeadUnitAndStaysBehind) {
  MakeChain(4);
  // These references are taken while the unit lives: owner must read null once it is removed, and
  // the copied point list can still be walked without going through the variant.
  const engine::Ref<Unit> owner = unit;
  std::vector<engine::Ref<RopePoint>> points(variant->followPoints.begin(), variant->followPoints.end());
  engine::LogCapture log;
  // Damage equal to the level takes the unit to zero, which kills it.
  unit->TakeDamage(unit->Level(), false);
  Step(120);  // past the unit's removal
  ASSERT_EQ(owner.get(), nullptr) << "the unit is gone";
  std::vector<glm::vec3> left;
  for (const auto& point : points) {
    ASSERT_NE(point.get(), nullptr);
    left.push_back(point->transform().position());
  }
  // A second wait with nothing towing: points that still drifted would differ from the positions
  // just recorded.
  Step(60);
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_LT(glm::distance(points[i]->transform().position(), left[i]), 0.05f) << "idle, point " << i;
  }
  EXPECT_FALSE(log.Contains("", engine::LogLevel::Warning)) << log.Text();
}

TEST_F(RopeSimulationJointsTest, WithoutAFirstBodyTheChainHangsOnTheUnitsOwnBody) {
  engine::LogCapture log;
  // The empty callback leaves firstConnectedBody unset.
  MakeVariant<RopeSimulationJoints>(3, 3, "joint_point", [](RopeSimulationJoints&) {});
  EXPECT_EQ(JointPoint(0).joint->connectedBody(), body);
  EXPECT_TRUE(log.Contains("firstConnectedBody", engine::LogLevel::Warning)) << log.Text();
}

}  // namespace
