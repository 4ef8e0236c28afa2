/*
 * Counts entries, not distinct colliders: one that leaves and returns counts again.
 */
#include "game/stress/RopeColliderCounter.h"

#include "engine/physics/Collider.h"
#include "game/ropes/RopePointCollider.h"

void RopeColliderCounter::OnTriggerEnter(engine::Collider& other) {
  if (other.GetComponent<RopePointCollider>()) ++count_;
}
