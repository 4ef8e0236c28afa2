/*
 * Turns trigger entries into calls of the virtual Interact, which subclasses override with their
 * own reaction.
 */
#include "game/track/Interactable.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "game/ropes/RopePointCollider.h"
#include "game/units/Unit.h"

void Interactable::FreezeRotation() {
  frozenRotation_ = transform().rotation();
  rotationIsFrozen_ = true;
}

void Interactable::OnTriggerEnter(engine::Collider& other) {
  // The object stays in the scene while it shrinks, so the flag blocks further touches; with
  // despawn off the flag is ignored.
  if (despawn && !interactable_) return;
  if (!interactLayerMask.Contains(other.gameObject().layer())) return;
  auto* ropePoint = other.GetComponent<RopePointCollider>();
  if (!ropePoint || !ropePoint->Unit) return;
  Interact(*ropePoint->Unit, other.transform().position());
}

void Interactable::LateUpdate() {
  // Written again each frame to undo the turn passed on by the parent.
  if (rotationIsFrozen_) transform().SetRotation(frozenRotation_);
}

void Interactable::Interact(Unit& /*unit*/, const glm::vec3& /*position*/) {
  interactable_ = false;
  Despawn();
}

void Interactable::Despawn() {
  if (!despawn) return;
  engine::GameObject& self = gameObject();
  engine::tween::Scale(transform(), 0.0f, despawnTime).SetEase(engine::Ease::InQuad).OnComplete([&self] {
    engine::Destroy(self);
  });
  if (despawnFx) {
    auto& fx = engine::Instantiate(*despawnFx);
    // glm::quat takes w first, so this is the identity: the effect ignores how the object is
    // turned.
    fx.transform().SetPositionAndRotation(transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    fx.Play();
  }
}
