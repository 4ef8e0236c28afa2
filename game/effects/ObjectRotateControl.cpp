/*
 * Builds a one-turn tween sequence from the configured fields in Awake, optionally looping
 * forever.
 */
#include "game/effects/ObjectRotateControl.h"

#include "engine/tween/Tweens.h"

void ObjectRotateControl::Awake() {
  _rotateSequence = engine::tween::NewSequence();
  _rotateSequence.Append(
      engine::tween::LocalRotateBy(transform(), _rotateValue, _rotateSpeed).SetEase(_rotateEaseType));
  if (_isLoop) _rotateSequence.SetLoops(engine::kLoopForever, engine::LoopType::Restart);
}

// A looping sequence has no end of its own, so it is stopped here together with its object.
void ObjectRotateControl::OnDestroy() { _rotateSequence.Kill(); }

void ObjectRotateControl::Fields(engine::FieldVisitor& f) {
  f("_isLoop", _isLoop);
  f("_rotateEaseType", _rotateEaseType);
  f("_rotateValue", _rotateValue);
  f("_rotateSpeed", _rotateSpeed);
}
