/*
 * Pairs each rope component class with the string by which content names it. The strings match the
 * class names but are separate literals: a class can be renamed while its string stays, whereas a
 * changed string breaks content that uses the old one. RopeMaterialData is a plain struct rather
 * than a component, so it has no entry.
 */
#include "game/ropes/RopeComponents.h"

#include "engine/core/ComponentType.h"
#include "game/ropes/AttachObject.h"
#include "game/ropes/RopePoint.h"
#include "game/ropes/RopePointCollider.h"
#include "game/ropes/RopePointJoint.h"
#include "game/ropes/RopePointProcedural.h"
#include "game/ropes/RopeScript.h"
#include "game/ropes/RopeSimulation.h"
#include "game/ropes/RopeSimulationJoints.h"
#include "game/ropes/RopeSimulationProcedural.h"
#include "game/ropes/VisualsRope.h"

void RegisterRopeComponents() {
  engine::ComponentRegistry::Register<RopeScript>("RopeScript");
  engine::ComponentRegistry::Register<AttachObject>("AttachObject");
  engine::ComponentRegistry::Register<RopePointCollider>("RopePointCollider");
  engine::ComponentRegistry::Register<VisualsRope>("VisualsRope");
  engine::ComponentRegistry::Register<RopePoint>("RopePoint");
  engine::ComponentRegistry::Register<RopeSimulation>("RopeSimulation");
  engine::ComponentRegistry::Register<RopePointJoint>("RopePointJoint");
  engine::ComponentRegistry::Register<RopeSimulationJoints>("RopeSimulationJoints");
  engine::ComponentRegistry::Register<RopePointProcedural>("RopePointProcedural");
  engine::ComponentRegistry::Register<RopeSimulationProcedural>("RopeSimulationProcedural");
}
