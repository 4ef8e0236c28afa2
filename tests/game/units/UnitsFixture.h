#pragma once
// A world for unit tests: timed tasks, physics, scripted input on a 1080 × 1920 screen, the game
// controller, a flat track whose top is at y = 0, and a rope simulation that writes down what
// the unit tells it.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/tasks/TaskScheduler.h"
#include "game/core/GameC.h"
#include "game/input/InputSystem.h"
#include "game/ropes/RopeSimulationBase.h"
#include "game/units/Movement.h"
#include "game/units/Player.h"
#include "game/units/PlayerMovement.h"
#include "game/units/Unit.h"
#include "tests/support/WorldFixture.h"

namespace units_tests {

using Journal = std::vector<std::string>;

constexpr int kTrackLayer = 10;
constexpr int kBlockingLayer = 11;
constexpr int kTrackMask = 1 << kTrackLayer;
constexpr int kBlockingMask = 1 << kBlockingLayer;

class RecordingRopes final : public RopeSimulationBase {
 public:
  Journal* journal = nullptr;
  void Init(Unit& unit) override { Note("ropes init at level " + std::to_string(unit.Level())); }
  void AddRope(int materialId, bool instant) override {
    Note("ropes add " + std::to_string(materialId) + (instant ? " instant" : ""));
  }
  void RemoveRopes(int count, bool ropeThrow) override {
    Note("ropes remove " + std::to_string(count) + (ropeThrow ? " thrown" : ""));
  }
  int GetLastRopeMaterial() const override { return -1; }

 private:
  void Note(const std::string& line) {
    if (journal) journal->push_back(line);
  }
};

class UnitsFixture : public testing_support::WorldFixture {
 protected:
  UnitsFixture()
      : tasks(world.AddSystem<engine::TaskScheduler>(world)),
        physics(world.AddSystem<engine::PhysicsSystem>()),
        input(world.AddSystem<engine::InputService>()),
        script(input.AddSource<engine::ScriptedInput>()) {
    // The controller misses the main scene's other singletons here; their errors are expected.
    engine::Log::SetStderrEnabled(false);
    input.SetScreenSize({1080.0f, 1920.0f});
    game = &engine::GameObject::Create("GameC").AddComponent<GameC>();
    game->OnLevelEnd.Subscribe([this](bool win) { journal.push_back(win ? "level end win" : "level end loss"); });
    engine::GameObject::Create("Input").AddComponent<InputSystem>();
  }

  ~UnitsFixture() override { engine::Log::SetStderrEnabled(true); }

  /// A box collider on a layer, centred at position.
  engine::GameObject& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size, int layer) {
    engine::GameObject& go = engine::GameObject::Create(name);
    go.transform().SetPosition(position);
    go.SetLayer(layer);
    go.AddComponent<engine::BoxCollider>().SetSize(size);
    return go;
  }
  /// A flat track 20 wide and 400 long whose top is at y = 0.
  engine::GameObject& Track() { return Box("Track", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 400.0f}, kTrackLayer); }

  /// A unit of type U with a mover of type M and the recording ropes; it starts on the next step.
  template <class U = Unit, class M = Movement>
  U& MakeUnit(const glm::vec3& position, int startLevel = 1) {
    engine::GameObject& go = engine::GameObject::Create("Unit");
    go.transform().SetPosition(position);
    M& mover = go.AddComponent<M>();
    mover.trackLayerMask = kTrackMask;
    auto& ropes = go.AddComponent<RecordingRopes>();
    ropes.journal = &journal;
    U& unit = go.AddComponent<U>();
    unit.startLevel = startLevel;
    unit.movement = &mover;
    unit.ropeSimulation = &ropes;
    unit.OnLevelChanged.Subscribe([this](int level) { journal.push_back("level " + std::to_string(level)); });
    unit.OnDie.Subscribe([this] { journal.push_back("die"); });
    return unit;
  }

  /// The player with its steering: drags may move it ±10, blocks on the blocking layer.
  Player& MakePlayer(const glm::vec3& position, int startLevel = 1) {
    Player& player = MakeUnit<Player, PlayerMovement>(position, startLevel);
    PlayerMovement& steering = Steering(player);
    steering.xBounds = {-10.0f, 10.0f};
    steering.checkLayers = kBlockingMask;
    return player;
  }
  static PlayerMovement& Steering(Unit& unit) { return *dynamic_cast<PlayerMovement*>(unit.movement.get()); }

  /// Frames in seconds of game time at 60 frames per second.
  static int Frames(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }

  engine::TaskScheduler& tasks;
  engine::PhysicsSystem& physics;
  engine::InputService& input;
  engine::ScriptedInput& script;
  GameC* game = nullptr;
  Journal journal;
};

}  // namespace units_tests
