#include "game/ropes/DetachTrail.h"

#include "engine/core/Transform.h"
#include "game/ropes/RopePoint.h"
#include "game/ropes/RopeSimulationBase.h"

void DetachTrail(RopeSimulationBase& simulation) {
  engine::Transform* container = simulation.pointsParent.get();
  // Without a container the points were made under the simulation's own object, the unit.
  if (container && container != &simulation.transform()) {
    container->SetParent(nullptr, true);
    return;
  }
  for (auto& point : simulation.followPoints) {
    if (point) point->transform().SetParent(nullptr, true);
  }
}
