/*
 * Runs one point of a unit's trail: it carries a ring of slots, one per rope, and optionally a
 * collider that follows it. Init ties the point to its unit and comes first; SetRopesCount then
 * fits the ring to the ropes and tells each rope which transform to follow, and Step keeps the
 * collider in place. Slots no longer needed are kept in spareSlots_ for later growth.
 */
#include "game/ropes/RopePoint.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "game/ropes/RopeScript.h"
#include "game/units/Unit.h"

void RopePoint::Init(Unit& followUnit, float rotation, bool withCollider) {
  unit = &followUnit;
  SetRotation(rotation);
  if (!withCollider || !ropePointColliderTemplate) return;
  RopePointCollider& made = engine::Instantiate(*ropePointColliderTemplate, &followUnit.transform());
  made.Unit = &followUnit;
  made.gameObject().SetLayer(followUnit.gameObject().layer());
  made.UpdatePosition(transform().position());
  collider = &made;
}

void RopePoint::SetRotation(float angle) {
  if (rotationPoint) rotationPoint->SetLocalEulerAngles({0.0f, 0.0f, angle});
}

void RopePoint::AddRotation(float angle) {
  // Euler angles apply z first, so a turn about the local z axis on the right adds to z alone.
  if (rotationPoint) {
    rotationPoint->SetLocalRotation(rotationPoint->localRotation() *
                                    glm::angleAxis(glm::radians(angle), glm::vec3(0.0f, 0.0f, 1.0f)));
  }
}

// Prefers the slot put aside last, dropping entries whose object is gone, and makes a new one only
// when no spare is left.
AttachObject* RopePoint::TakeSlot() {
  while (!spareSlots_.empty()) {
    AttachObject* slot = spareSlots_.back().get();
    spareSlots_.pop_back();
    if (slot) {
      slot->SetEnabled(true);
      return slot;
    }
  }
  if (!attachObjectTemplate || !rotationPoint) return nullptr;
  return &engine::Instantiate(*attachObjectTemplate, rotationPoint.get());
}

void RopePoint::SetRopesCount(const std::vector<engine::Ref<RopeScript>>& ropes) {
  const std::size_t n = ropes.size();
  // Before Init there is no unit, so the height is 0 and the slots would all sit at the ring's
  // centre.
  const float height = unit ? unit->Height() : 0.0f;
  if (collider) collider->UpdateRadius(height);
  while (AttachObjects.size() > n) {
    if (AttachObject* slot = AttachObjects.back().get()) {
      // Switched off, not deactivated: toggling a whole object allocates, and a spare slot
      // has nothing to show or run either way.
      slot->SetEnabled(false);
      spareSlots_.push_back(slot);
    }
    AttachObjects.pop_back();
  }
  for (std::size_t k = 0; k < n; ++k) {
    if (k == AttachObjects.size()) {
      AttachObject* made = TakeSlot();
      // With no slot to be had, the remaining ropes keep the follow points they had.
      if (!made) return;
      AttachObjects.emplace_back(made);
    }
    AttachObject* slot = AttachObjects[k].get();
    if (!slot) continue;
    // Spacing depends on the rope count, so kept slots are turned again too: three ropes sit at 0,
    // 120 and 240 degrees, four at 0, 90, 180 and 270.
    slot->Init(360.0f / static_cast<float>(n) * static_cast<float>(k), height);
    if (RopeScript* rope = ropes[k].get()) rope->SetFollowPoint(Index, slot->attachTransform.get());
  }
}

void RopePoint::Step() {
  // The collider hangs under the unit, not under this point, so its position has to be copied over
  // at each step.
  if (RopePointCollider* c = collider.get()) c->UpdatePosition(transform().position());
}
