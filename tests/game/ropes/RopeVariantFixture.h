#pragma once
// Units whose trails move by themselves: the rope, slots, colliders and thrown copy of
// RopeTrailFixture, plus a joint point (linear axes locked, swings limited to ±20 degrees) and
// a procedural point (its ring under a snaking child, ground on the Track layer).

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Templates.h"
#include "game/ropes/RopePointJoint.h"
#include "game/ropes/RopePointProcedural.h"
#include "game/ropes/RopeSimulationJoints.h"
#include "game/ropes/RopeSimulationProcedural.h"
#include "tests/game/ropes/RopeTrailFixture.h"

namespace rope_testing {

class RopeVariantFixture : public RopeTrailFixture {
 protected:
  static constexpr int kTrackLayer = 10;

  void WriteVariantPoints() {
    const std::string ring = R"("attachObjectTemplate": {"template": "slot", "component": "AttachObject"},
        "ropePointColliderTemplate": {"template": "collider", "component": "RopePointCollider"},
        "rotationPoint": {"ref": "ring"})";
    // No joint or body named: the point finds its own.
    Write("templates/joint_point.json", R"({"name": "JointPoint", "components": [
        {"type": "Rigidbody", "mass": 0.2, "useGravity": false, "drag": 3, "angularDrag": 6},
        {"type": "ConfigurableJoint", "xMotion": 0, "yMotion": 0, "zMotion": 0,
         "angularXMotion": 1, "angularYMotion": 1, "angularZMotion": 0,
         "lowAngularXLimit": -20, "highAngularXLimit": 20, "angularYLimit": 20},
        {"type": "RopePointJoint", )" + ring +
                                            R"(}],
      "children": [{"name": "Ring", "id": "ring"}]})");
    Write("templates/procedural_point.json", R"({"name": "ProceduralPoint", "components": [
        {"type": "RopePointProcedural", )" + ring +
                                                 R"(, "snakeMovementTransform": {"ref": "snake"},
         "groundCheckDistance": 2, "groundMask": {"value": 1024}}],
      "children": [{"name": "Snake", "id": "snake", "children": [{"name": "Ring", "id": "ring"}]}]})");
  }

  /// A unit at (0, 1, 0) with a trail of `bones` points moved by Simulation; `configure` may
  /// change the simulation before the unit wakes.
  template <class Simulation, class Configure>
  Simulation& MakeVariant(int startLevel, int bones, const std::string& pointTemplate, Configure configure) {
    WriteTemplates(bones);
    WriteVariantPoints();
    engine::GameObject& go = engine::GameObject::Create("Runner");
    go.SetActive(false);
    go.SetLayer(8);
    go.transform().SetPosition({0, 1, 0});
    body = &go.AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    engine::GameObject& points = engine::GameObject::Create("Points", &go.transform());
    movement = &go.AddComponent<Movement>();
    movement->trackLayerMask = 1 << kTrackLayer;
    auto& made = go.AddComponent<Simulation>();
    made.ropeTemplate = engine::Templates::Find("rope")->GetComponent<RopeScript>();
    made.ropePointTemplate = engine::Templates::Find(pointTemplate)->GetComponent<RopePoint>();
    made.visualsRopeTemplate = engine::Templates::Find("thrown")->GetComponent<VisualsRope>();
    made.pointsParent = &points.transform();
    configure(made);
    unit = &go.AddComponent<Unit>();
    unit->startLevel = startLevel;
    unit->maximumLevel = 25;
    unit->movement = movement;
    unit->ropeSimulation = &made;
    go.SetActive(true);
    variant = &made;
    Step();
    return made;
  }

  /// A flat box on the Track layer whose top is at `top`.
  engine::GameObject& Ground(float top, int layer = kTrackLayer) {
    engine::GameObject& go = engine::GameObject::Create("Ground");
    go.SetLayer(layer);
    go.transform().SetPosition({0, top - 0.5f, 0});
    go.transform().SetLocalScale({40, 1, 200});
    go.AddComponent<engine::BoxCollider>();
    return go;
  }

  RopePoint& VariantPoint(std::size_t i) { return *variant->followPoints.at(i); }

  RopeSimulationBase* variant = nullptr;
  engine::Rigidbody* body = nullptr;
};

}  // namespace rope_testing
