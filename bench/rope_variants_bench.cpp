// A frame of each kind of rope trail for a level full of units: the path walk, the towed joint
// chain (its physics step included) and the chasing points (their ground probes included). The
// units run forward on a track and sway from side to side, as steered players do; everything
// else in the frame (rings turning, bones following their slots) is the same for all three.

#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/registry/EngineComponents.h"
#include "engine/scene/LayerTable.h"
#include "engine/scene/Templates.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/GameC.h"
#include "game/registry/GameComponents.h"
#include "game/ropes/RopePoint.h"
#include "game/ropes/RopeScript.h"
#include "game/ropes/RopeSimulation.h"
#include "game/ropes/RopeSimulationJoints.h"
#include "game/ropes/RopeSimulationProcedural.h"
#include "game/units/Movement.h"
#include "game/units/Unit.h"

namespace {

enum class Variant { Path, Joints, Procedural };

constexpr int kTrackLayer = 10;

// Units with the shipped rope and point templates, set as the unit templates set them. The
// trails carry no colliders: the triggers' physics is not rope work.
class VariantLevel {
 public:
  VariantLevel(Variant variant, int unitCount, int ropes) {
    world_.AddSystem<engine::TaskScheduler>(world_);
    world_.AddSystem<engine::TweenSystem>();
    world_.AddSystem<engine::PhysicsSystem>();
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    engine::LoadLayerNames();
    engine::GameObject::Create("GameC").AddComponent<GameC>().SetEnabled(false);
    engine::GameObject& track = engine::GameObject::Create("Track");
    track.SetLayer(kTrackLayer);
    track.transform().SetPosition({0, -0.5f, 500});
    track.transform().SetLocalScale({20, 1, 1200});
    track.AddComponent<engine::BoxCollider>();
    auto* rope = engine::Templates::Find("rope")->GetComponent<RopeScript>();
    for (int u = 0; u < unitCount; ++u) {
      engine::GameObject& go = engine::GameObject::Create("Unit");
      go.SetActive(false);
      go.transform().SetPosition({(u % 3 - 1) * 4.0f, 1.6f, u * 6.0f});
      auto& body = go.AddComponent<engine::Rigidbody>();
      body.SetIsKinematic(true);
      body.SetUseGravity(false);
      auto& movement = go.AddComponent<Movement>();
      movement.trackLayerMask = 1 << kTrackLayer;
      movement.groundedOffset = 0.2f;
      RopeSimulationBase& simulation = AddSimulation(variant, go, body);
      simulation.ropeTemplate = rope;
      simulation.pointsParent = &engine::GameObject::Create("Points", &go.transform()).transform();
      simulation.pointsWithColliderCount = 0;
      simulation.pointsRotationSpeed = 90.0f;
      simulation.pointsRotationOffset = 12.0f;
      auto& unit = go.AddComponent<Unit>();
      unit.startLevel = ropes;
      unit.movement = &movement;
      unit.ropeSimulation = &simulation;
      go.SetActive(true);
      units_.push_back(&unit);
      movements_.push_back(&movement);
    }
    world_.Step(1.0 / 60.0);
    for (Movement* m : movements_) m->EnableMove();
  }

  void Frame() {
    ++frame_;
    for (std::size_t u = 0; u < units_.size(); ++u) {
      engine::Transform& t = units_[u]->transform();
      glm::vec3 p = t.position();
      p.z += 0.15f;
      p.x = (static_cast<float>(u % 3) - 1.0f) * 4.0f + std::sin(static_cast<float>(frame_) * 0.05f + u) * 1.5f;
      t.SetPosition(p);
    }
    world_.Step(1.0 / 60.0);
  }

 private:
  static RopeSimulationBase& AddSimulation(Variant variant, engine::GameObject& go, engine::Rigidbody& body) {
    const auto point = [](const char* name) { return engine::Templates::Find(name)->GetComponent<RopePoint>(); };
    switch (variant) {
      case Variant::Joints: {
        auto& s = go.AddComponent<RopeSimulationJoints>();
        s.ropePointTemplate = point("rope_point_joint");
        s.firstConnectedBody = &body;
        s.jointsMassMinMax = {1.0f, 5.0f};
        return s;
      }
      case Variant::Procedural: {
        auto& s = go.AddComponent<RopeSimulationProcedural>();
        s.ropePointTemplate = point("rope_point_procedural");
        s.lerpValueHorizontal = 0.35f;
        s.lerpValueVertical = 0.35f;
        s.snakingMaxOffset = 0.35f;
        s.snakingSpeed = 1.5f;
        return s;
      }
      case Variant::Path: break;
    }
    auto& s = go.AddComponent<RopeSimulation>();
    s.ropePointTemplate = point("rope_point");
    return s;
  }

  engine::World world_;
  std::vector<Unit*> units_;
  std::vector<Movement*> movements_;
  long long frame_ = 0;
};

// range(0) units with range(1) ropes each. Steady state: after four seconds of running.
void BM_RopeVariantFrame(benchmark::State& state, Variant variant) {
  VariantLevel level(variant, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (int i = 0; i < 240; ++i) level.Frame();
  for (auto _ : state) level.Frame();
}
BENCHMARK_CAPTURE(BM_RopeVariantFrame, path, Variant::Path)
    ->ArgNames({"units", "ropes"})
    ->Args({11, 25})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RopeVariantFrame, joints, Variant::Joints)
    ->ArgNames({"units", "ropes"})
    ->Args({11, 25})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RopeVariantFrame, procedural, Variant::Procedural)
    ->ArgNames({"units", "ropes"})
    ->Args({11, 25})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
