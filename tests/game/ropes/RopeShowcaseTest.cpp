// The rope showcase with the real main scene, headless: three runners side by side, one per kind
// of trail, run over the bump. Every trail must stay a rope: its points evenly strung behind the
// unit, none sunk into the track.

#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/PrefsStore.h"
#include "engine/registry/EngineComponents.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/core/LevelsController.h"
#include "game/registry/GameComponents.h"
#include "game/ropes/RopePoint.h"
#include "game/ropes/RopeSimulation.h"
#include "game/ropes/RopeSimulationJoints.h"
#include "game/ropes/RopeSimulationProcedural.h"
#include "game/units/Unit.h"
#include "tests/support/MainSceneFixture.h"

namespace {

class RopeShowcaseTest : public testing_support::MainSceneFixture {
 protected:
  RopeShowcaseTest() : MainSceneFixture({540.0f, 960.0f}) {
    const int showcase = scenes->AddExtraScene("scenes/showcase/ropes.json");
    EXPECT_GE(showcase, 0);
    if (LevelsController* levels = LevelsController::Instance()) levels->LoadSceneInstead(showcase);
  }

  /// The runners' trails, once the showcase has loaded.
  std::vector<RopeSimulationBase*> Trails() {
    for (int frame = 0; frame < 600 && !log.Contains("Screen uncovered"); ++frame) Step();
    std::vector<RopeSimulationBase*> trails;
    world.ForEachObject(
        [&trails](engine::GameObject& go) {
          if (auto* trail = go.GetComponent<RopeSimulationBase>()) trails.push_back(trail);
        },
        false);
    return trails;
  }

  /// Height of the track straight under p.
  static float TrackUnder(const glm::vec3& p) {
    const auto hit =
        engine::Physics::Raycast(p + glm::vec3(0, 20, 0), {0, -1, 0}, 40.0f, engine::LayerMask::GetMask({"Track"}),
                                 engine::QueryTriggerInteraction::Ignore);
    return hit ? hit->point.y : -100.0f;
  }
};

TEST_F(RopeShowcaseTest, ThreeKindsOfTrailRunOverTheBumpAsRopes) {
  std::vector<RopeSimulationBase*> trails = Trails();
  ASSERT_EQ(trails.size(), 3u) << log.Text();
  int path = 0, joints = 0, procedural = 0;
  for (RopeSimulationBase* trail : trails) {
    path += dynamic_cast<RopeSimulation*>(trail) != nullptr;
    joints += dynamic_cast<RopeSimulationJoints*>(trail) != nullptr;
    procedural += dynamic_cast<RopeSimulationProcedural*>(trail) != nullptr;
    EXPECT_EQ(trail->followPoints.size(), 20u);
    EXPECT_EQ(trail->ropes.size(), 10u);
  }
  EXPECT_EQ(path + joints + procedural, 3);
  EXPECT_TRUE(path == 1 && joints == 1 && procedural == 1);

  // How far a rope's ring may dip into the track: the path and the chasing points ride on it;
  // a towed chain, taut behind its unit, cuts across the bump's far edge for a moment.
  const auto allowedDip = [](const RopeSimulationBase& trail) {
    return dynamic_cast<const RopeSimulationJoints*>(&trail) ? 0.5f : 0.1f;
  };
  finger->Press({270, 300});
  for (int frame = 0; frame < 420; ++frame) {
    Step();
    if (frame < 120 || frame % 5) continue;  // from the moment the trails are fully strung
    for (RopeSimulationBase* trail : trails) {
      SCOPED_TRACE(trail->gameObject().name() + " at frame " + std::to_string(frame));
      const Unit& unit = *trail->GetComponent<Unit>();
      const glm::vec3 head = unit.transform().position();
      // At most a frame of running behind: a chain moves at the next physics step.
      EXPECT_LT(glm::distance(trail->followPoints.front()->transform().position(), head), 0.2f);
      float shortest = 1e9f, longest = 0.0f, lowest = 1e9f;
      for (std::size_t i = 0; i < trail->followPoints.size(); ++i) {
        const glm::vec3 p = trail->followPoints[i]->transform().position();
        if (i > 0) {
          const float link = glm::distance(p, trail->followPoints[i - 1]->transform().position());
          shortest = std::min(shortest, link);
          longest = std::max(longest, link);
        }
        lowest = std::min(lowest, p.y - unit.Height() - TrackUnder(p));
      }
      EXPECT_GT(shortest, 0.45f);
      EXPECT_LT(longest, 0.6f);
      EXPECT_GT(lowest, -allowedDip(*trail)) << "the ropes sank into the track";
      const float tail = trail->followPoints.back()->transform().position().z;
      EXPECT_GT(tail, head.z - 10.0f);
      EXPECT_LT(tail, head.z - 8.0f);
    }
  }
  EXPECT_GT(trails[0]->GetComponent<Unit>()->transform().position().z, 45.0f) << "past the bump";
  // The headless main scene reports its render settings; nothing of the runners may complain.
  EXPECT_FALSE(log.Contains("Runner", engine::LogLevel::Warning)) << log.Text();
  EXPECT_FALSE(log.Contains("Rope", engine::LogLevel::Error)) << log.Text();
}

}  // namespace
