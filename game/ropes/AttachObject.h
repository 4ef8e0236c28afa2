#pragma once
// AttachObject: one ring slot of a rope point. The slot object turns about the ring's axis; its
// child attachTransform sits out on the ring, where one rope's bone follows it.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/ImprovedBehaviour.h"

class AttachObject : public ImprovedBehaviour {
 public:
  engine::Ref<engine::Transform> attachTransform;

  /// Turns the slot to `angle` degrees about the ring's axis and puts attachTransform `height`
  /// out along the slot's local up.
  void Init(float angle, float height);

  void Fields(engine::FieldVisitor& f) override { f("attachTransform", attachTransform); }
};
