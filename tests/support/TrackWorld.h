#pragma once
// TrackWorld: a world with physics, tweens and tasks, a game controller and a saved state, and
// helpers that build units with a rope-point collider and move them through track objects, so
// every contact comes from the engine's own triggers.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputService.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/GameC.h"
#include "game/core/SLS.h"
#include "game/core/SaveLoadSystem.h"
#include "game/ropes/RopePointCollider.h"
#include "game/ropes/RopeSimulationBase.h"
#include "game/units/Movement.h"
#include "game/units/Unit.h"
#include "tests/support/WorldFixture.h"

namespace testing_support {

/// Stands in for a unit's ropes: remembers the colours it was given, newest last.
class RecordingRopes final : public RopeSimulationBase {
 public:
  std::vector<int> materials;

  void Init(Unit& unit) override { materials.assign(static_cast<std::size_t>(unit.Level()), 0); }
  void AddRope(int materialId, bool) override { materials.push_back(materialId); }
  void RemoveRopes(int count, bool) override {
    for (int i = 0; i < count && !materials.empty(); ++i) materials.pop_back();
  }
  int GetLastRopeMaterial() const override { return materials.empty() ? -1 : materials.back(); }
};

class TrackWorld : public WorldFixture {
 protected:
  static constexpr int kPlayerLayer = 8;
  static constexpr int kEnemyLayer = 9;
  static constexpr int kPlayerMask = 1 << kPlayerLayer;
  static constexpr int kUnitsMask = (1 << kPlayerLayer) | (1 << kEnemyLayer);
  static constexpr glm::vec3 kAway{0.0f, 0.0f, -100.0f};

  TrackWorld() {
    world.AddSystem<engine::InputService>();
    world.AddSystem<engine::PhysicsSystem>();
    world.AddSystem<engine::TaskScheduler>(world);
    world.AddSystem<engine::TweenSystem>();
    engine::GameObject::Create("SaveLoadSystem").AddComponent<SaveLoadSystem>();
    // Registered as the controller, but it does not run its start-up: no levels, no analytics.
    game = &engine::GameObject::Create("GameC").AddComponent<GameC>();
    game->SetEnabled(false);
  }

  /// A unit of type U (Unit, Player, Enemy...) with a movement of type M and recorded ropes, far
  /// from everything; it starts with the next frame.
  template <class U = Unit, class M = Movement>
  U& MakeUnit(const std::string& name, int level, int layer = kPlayerLayer, glm::vec3 position = kAway) {
    engine::GameObject& go = engine::GameObject::Create(name);
    go.SetLayer(layer);
    go.transform().SetPosition(position);
    auto& movement = go.AddComponent<M>();
    auto& ropes = go.AddComponent<RecordingRopes>();
    U& unit = go.AddComponent<U>();
    unit.startLevel = level;
    unit.movement = &movement;
    unit.ropeSimulation = &ropes;
    return unit;
  }

  /// A rope-point collider of the unit's trail, on the unit's layer, far from everything.
  RopePointCollider& RopePoint(Unit& unit, glm::vec3 position = kAway) {
    engine::GameObject& go = engine::GameObject::Create(unit.name() + " rope point", &unit.transform());
    go.SetLayer(unit.gameObject().layer());
    go.transform().SetPosition(position);
    auto& sphere = go.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(0.4f);
    sphere.SetIsTrigger(true);
    auto& point = go.AddComponent<RopePointCollider>();
    point.sphereCollider = &sphere;
    point.Unit = &unit;
    return point;
  }

  /// A trigger box of 1 × 1 × 1 at position with a T on it.
  template <class T>
  T& Place(const std::string& name, glm::vec3 position, int layer = 14) {
    engine::GameObject& go = engine::GameObject::Create(name);
    go.SetLayer(layer);
    go.transform().SetPosition(position);
    go.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    return go.AddComponent<T>();
  }

  /// Moves the object to position and runs the frame whose physics step reports the contact.
  void MoveTo(engine::Component& c, glm::vec3 position) {
    c.transform().SetPosition(position);
    Step();
  }

  RecordingRopes& RopesOf(Unit& unit) { return *unit.GetComponent<RecordingRopes>(); }
  static int Coins() { return SLS::Data()->Game.Coins.Value(); }

  GameC* game = nullptr;
};

}  // namespace testing_support
