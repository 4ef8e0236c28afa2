/*
 * Moves a trail point's trigger sphere and resizes it; without a sphere, a new radius is ignored.
 */
#include "game/ropes/RopePointCollider.h"

#include <algorithm>

#include "engine/core/Transform.h"

void RopePointCollider::UpdatePosition(const glm::vec3& position) { transform().SetPosition(position); }

void RopePointCollider::UpdateRadius(float radius) {
  if (sphereCollider) sphereCollider->SetRadius(std::max(radius, MinimumRadius));
}
