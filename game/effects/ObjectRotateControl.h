#pragma once
// ObjectRotateControl: a decoration that turns by a set angle once, or over and over. The turn
// adds to other rotation tweens of the object instead of overriding them.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

class ObjectRotateControl : public engine::Component {
 public:
  /// Turn again and again.
  bool _isLoop = false;
  engine::Ease _rotateEaseType = engine::Ease::Linear;
  /// Euler angles (degrees) to turn by.
  glm::vec3 _rotateValue{0.0f};
  /// Seconds of one turn.
  float _rotateSpeed = 0.0f;
  /// The running turn.
  engine::Sequence _rotateSequence;

  void Awake() override;
  void OnDestroy() override;

  void Fields(engine::FieldVisitor& f) override;
};
