#pragma once
// Interactable: the base of everything a unit can touch on the track. A rope-point collider of a
// unit entering the trigger volume hands that unit to Interact; afterwards the object shrinks
// away with an optional effect (unless despawn is off, in which case it reacts to every touch).

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/LayerMask.h"
#include "game/core/ImprovedBehaviour.h"

class Unit;

class Interactable : public ImprovedBehaviour {
 public:
  engine::LayerMask interactLayerMask;
  float despawnTime = 0.0f;  ///< seconds of the shrink (and of a rope pickup's flight)
  bool despawn = true;
  engine::Ref<engine::ParticleSystem> despawnFx;  ///< effect template, may be empty

  /// Holds the current world rotation from now on (for objects carried by a spinning parent).
  void FreezeRotation();

  bool interactable() const { return interactable_; }
  bool rotationIsFrozen() const { return rotationIsFrozen_; }

  void OnTriggerEnter(engine::Collider& other) override;
  void LateUpdate() override;

  void Fields(engine::FieldVisitor& f) override {
    f("interactLayerMask", interactLayerMask);
    f("despawnTime", despawnTime);
    f("despawn", despawn);
    f("despawnFx", despawnFx);
  }

 protected:
  /// The reaction to a unit whose rope-point collider at position touched the object.
  virtual void Interact(Unit& unit, const glm::vec3& position);
  /// Shrinks the object to nothing over despawnTime and removes it, with the effect.
  virtual void Despawn();

  bool interactable_ = true;

 private:
  bool rotationIsFrozen_ = false;
  glm::quat frozenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};
