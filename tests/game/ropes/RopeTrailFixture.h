#pragma once
// A unit with a path-following rope trail, built from small content files written by the test:
// a rope of `bones` bones in three colours (bounce halves of 0.1 s, bones 0.02 s apart), plain
// rope points with a ring child, ring slots, trail colliders and a thrown copy (which lives
// `thrownLifetime` seconds when that is set, as the game's does, else for good). The unit starts
// on the next Step; its movement runs only once a test lets it (EnableMove) and moves nothing by
// itself, so tests place the unit by hand.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/registry/EngineComponents.h"
#include "engine/scene/Templates.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/GameC.h"
#include "game/registry/GameComponents.h"
#include "game/ropes/RopePoint.h"
#include "game/ropes/RopeScript.h"
#include "game/ropes/RopeSimulation.h"
#include "game/ropes/VisualsRope.h"
#include "game/units/Movement.h"
#include "game/units/Unit.h"
#include "tests/support/ContentFixture.h"

namespace rope_testing {

class RopeTrailFixture : public testing_support::ContentFixture {
 protected:
  RopeTrailFixture() {
    world.AddSystem<engine::TaskScheduler>(world);
    world.AddSystem<engine::TweenSystem>();
    world.AddSystem<engine::PhysicsSystem>();
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    // Movements listen to the game controller for the level start; tests start them by hand.
    engine::GameObject::Create("GameC").AddComponent<GameC>().SetEnabled(false);
  }

  void WriteTemplates(int bones) {
    Write("materials/c0.json", R"({"color": "#FF0000"})");
    Write("materials/c1.json", R"({"color": "#00FF00"})");
    Write("materials/c2.json", R"({"color": "#0000FF"})");
    std::string boneObjects, boneRefs, bodies, bodyRefs;
    for (int i = 0; i < bones; ++i) {
      const std::string n = std::to_string(i);
      const std::string sep = i ? ", " : "";
      boneObjects += sep + R"({"name": "Bone)" + n + R"(", "id": "b)" + n +
                     R"(", "transform": {"localPosition": [0, 0, )" + std::to_string(0.5 * i) + "]}}";
      boneRefs += sep + R"({"ref": "b)" + n + R"("})";
      bodies += sep + R"({"name": "Bone)" + n + R"(", "id": "b)" + n +
                R"(", "components": [{"type": "Rigidbody", "id": "r)" + n + R"(", "useGravity": false}]})";
      bodyRefs += sep + R"({"ref": "r)" + n + R"("})";
    }
    Write("templates/rope.json", R"({"name": "Rope", "components": [
        {"type": "SkinnedMeshRenderer", "id": "mesh", "bones": [)" +
                                     boneRefs + R"(]},
        {"type": "RopeScript", "meshRenderer": {"ref": "mesh"}, "bones": [)" +
                                     boneRefs + R"(],
         "materialData": [{"Material": "c0"}, {"Material": "c1"}, {"Material": "c2"}],
         "boneCreateScaleTime": 0.1, "boneCreateScaleNextBoneTime": 0.02}],
      "children": [)" + boneObjects + "]}");
    const std::string lifetime =
        thrownLifetime > 0.0f ? R"(, {"type": "AutoDestroy", "delayInSeconds": )" + std::to_string(thrownLifetime) + "}"
                              : std::string();
    Write("templates/thrown.json", R"({"name": "Thrown", "components": [
        {"type": "SkinnedMeshRenderer", "id": "mesh", "bones": [)" +
                                       boneRefs + R"(]},
        {"type": "VisualsRope", "skinnedMeshRenderer": {"ref": "mesh"}, "bones": [)" +
                                       bodyRefs + "]}" + lifetime + R"(],
      "children": [)" + bodies + "]}");
    Write("templates/slot.json",
          R"({"name": "Slot", "components": [{"type": "AttachObject", "attachTransform": {"ref": "a"}}],
      "children": [{"name": "Attach", "id": "a"}]})");
    Write("templates/collider.json", R"({"name": "PointCollider", "components": [
        {"type": "SphereCollider", "id": "s", "isTrigger": true}, {"type": "RopePointCollider", "sphereCollider": {"ref": "s"}}]})");
    Write("templates/point.json", R"({"name": "Point", "components": [{"type": "RopePoint",
        "attachObjectTemplate": {"template": "slot", "component": "AttachObject"},
        "ropePointColliderTemplate": {"template": "collider", "component": "RopePointCollider"},
        "rotationPoint": {"ref": "ring"}}], "children": [{"name": "Ring", "id": "ring"}]})");
  }

  /// A unit at (0, 1, 0) with the trail; `configure` may change the simulation before it wakes.
  template <class Configure>
  Unit& MakeUnit(int startLevel, int maximumLevel, int bones, Configure configure) {
    WriteTemplates(bones);
    engine::GameObject& go = engine::GameObject::Create("Runner");
    go.SetActive(false);
    go.SetLayer(8);
    go.transform().SetPosition({0, 1, 0});
    engine::GameObject& points = engine::GameObject::Create("Points", &go.transform());
    engine::GameObject& filler = engine::GameObject::Create("HoleFiller", &go.transform());
    movement = &go.AddComponent<Movement>();
    simulation = &go.AddComponent<RopeSimulation>();
    simulation->ropeTemplate = engine::Templates::Find("rope")->GetComponent<RopeScript>();
    simulation->ropePointTemplate = engine::Templates::Find("point")->GetComponent<RopePoint>();
    simulation->visualsRopeTemplate = engine::Templates::Find("thrown")->GetComponent<VisualsRope>();
    simulation->pointsParent = &points.transform();
    simulation->holeFiller = &filler.transform();
    configure(*simulation);
    unit = &go.AddComponent<Unit>();
    unit->startLevel = startLevel;
    unit->maximumLevel = maximumLevel;
    unit->movement = movement;
    unit->ropeSimulation = simulation;
    go.SetActive(true);
    Step();
    return *unit;
  }
  Unit& MakeUnit(int startLevel, int maximumLevel = 25, int bones = 4) {
    return MakeUnit(startLevel, maximumLevel, bones, [](RopeSimulation&) {});
  }

  RopePoint& Point(std::size_t i) { return *simulation->followPoints.at(i); }
  RopeScript& Rope(std::size_t k) { return *simulation->ropes.at(k); }
  /// Thrown copies in the scene, in the air or back from their flight.
  int ThrownCount() {
    int n = 0;
    world.ForEachObject([&n](engine::GameObject& go) { n += go.GetComponent<VisualsRope>() != nullptr; }, true);
    return n;
  }

  float thrownLifetime = 0.0f;
  Unit* unit = nullptr;
  Movement* movement = nullptr;
  RopeSimulation* simulation = nullptr;
};

}  // namespace rope_testing
