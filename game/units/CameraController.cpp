/*
 * Eases the camera toward a position and angle that the setters choose. SetNormalOffset and
 * SetFinishOffset store the offset, angle and x limit; SetTarget jumps using the offset stored at
 * that time; LateUpdate then closes part of the gap and does nothing without a target.
 */
#include "game/units/CameraController.h"

#include <algorithm>

#include "engine/core/Transform.h"

void CameraController::SetTarget(engine::Transform* newTarget) {
  tagret = newTarget;
  // The offset is zero until a setter fills it, so call SetNormalOffset first or the camera lands
  // on the target itself.
  if (newTarget) transform().SetPosition(newTarget->position() + offset);
  currentRotation = rotationNormal;
  transform().SetLocalEulerAngles(currentRotation);
}

void CameraController::SetNormalOffset(float offsetLerpValue) {
  rotation = rotationNormal;
  limitX = true;
  const float t = std::clamp(offsetLerpValue, 0.0f, 1.0f);
  offset = offsetMin + (offsetMax - offsetMin) * t;
}

void CameraController::SetFinishOffset() {
  limitX = false;
  rotation = rotationFinish;
  offset = offsetFinish;
}

void CameraController::Start() { currentRotation = transform().localEulerAngles(); }

void CameraController::LateUpdate() {
  engine::Transform* target = tagret.get();
  if (!target) return;
  const float k = std::clamp(cameraLerpValue, 0.0f, 1.0f);
  const glm::vec3 goal = target->position() + offset;
  engine::Transform& self = transform();
  const glm::vec3 position = self.position();
  // With k 0.4 a gap of 10 shrinks to 6, then to 3.6.
  float x = position.x + (goal.x - position.x) * k;
  // std::abs keeps the low bound from exceeding the high one, as std::clamp requires, even for a
  // negative cameraXLimits.
  if (limitX) x = std::clamp(x, -std::abs(cameraXLimits), std::abs(cameraXLimits));
  const float y = position.y + (goal.y - position.y) * k;
  // No easing along the track: the camera never lags behind the running unit.
  self.SetPosition({x, y, goal.z});
  currentRotation += (rotation - currentRotation) * k;
  self.SetLocalEulerAngles(currentRotation);
}

void CameraController::Fields(engine::FieldVisitor& f) {
  f("offsetMin", offsetMin);
  f("offsetMax", offsetMax);
  f("rotationNormal", rotationNormal);
  f("offsetFinish", offsetFinish);
  f("rotationFinish", rotationFinish);
  f("cameraXLimits", cameraXLimits);
  f("cameraLerpValue", cameraLerpValue);
}
