/*
 * Moves one trail point each frame toward the transform it follows. Set-up stores the weights, the
 * depth distance and the swing's starting phase. Each step then works out x and y first, because
 * the size of those two moves decides how much the depth distance shrinks, and applies the swing
 * last.
 */
#include "game/ropes/RopePointProcedural.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/units/Unit.h"

void RopePointProcedural::InitProceduralPoint(engine::Transform& followPoint, float lerpHorizontal, float lerpVertical,
                                              float snakingMax, float speed, float snakingStartOffset) {
  followTransform = &followPoint;
  lerpValueHorizontal = lerpHorizontal;
  lerpValueVertical = lerpVertical;
  snakingMaxOffset = snakingMax;
  snakingSpeed = speed;
  // Negative for a point behind its leader: 9.5 - 10 gives -0.5, so the point must be in place
  // before this call.
  zOffset = transform().position().z - followPoint.position().z;
  float phase = snakingStartOffset;
  while (phase > 1.0f) phase -= 1.0f;
  snakingCurrentOffset = phase;
}

void RopePointProcedural::Step() {
  RopePoint::Step();
  SetPosition();
}

void RopePointProcedural::SetPosition() {
  engine::Transform* follow = followTransform.get();
  // CalculateY uses unit unchecked, so this test has to come first.
  if (!follow || !unit || unit->Dead()) return;
  const glm::vec3 f = follow->position();
  // Two weights of exactly 1 pin the point to its leader: no depth distance, ground probe or
  // swing.
  if (lerpValueHorizontal == 1.0f && lerpValueVertical == 1.0f) {
    transform().SetPosition(f);
    return;
  }
  const glm::vec3 p = transform().position();
  const float h = std::clamp(lerpValueHorizontal * (f.x - p.x), -maxOffset, maxOffset);
  const float y = CalculateY(f.y - p.y);
  // With maxOffset 1, a sideways step of 0.5 leaves 1 - 0.5 * 0.6 = 0.7 of the depth distance.
  const float sideways = GetZModifier(h, 0.3f, 1.0f);
  const float vertical = GetZModifier(y - p.y, 0.7f, 1.0f);
  transform().SetPosition({p.x + h, y, f.z + zOffset * vertical * sideways});
  if (snakeMovementTransform) snakeMovementTransform->SetLocalPosition({GetSnakingOffset(), 0.0f, 0.0f});
}

float RopePointProcedural::CalculateY(float deltaY) {
  const glm::vec3 p = transform().position();
  if (unit->Grounded()) {
    // A ground hit sets the height outright, past both the weight and maxOffset.
    if (auto hit = engine::Physics::Raycast(p, {0.0f, -1.0f, 0.0f}, groundCheckDistance, groundMask)) {
      return hit->point.y + unit->GroundedOffset() + unit->Height();
    }
  }
  return p.y + std::clamp(lerpValueVertical * deltaY, -maxOffset, maxOffset);
}

float RopePointProcedural::GetZModifier(float delta, float min, float max) const {
  if (maxOffset <= 0.0f) return max;
  return std::clamp(1.0f - std::abs(delta) / maxOffset * ZModifier, min, max);
}

float RopePointProcedural::GetSnakingOffset() {
  if (snakingMaxOffset == 0.0f || snakingSpeed == 0.0f) return 0.0f;
  snakingCurrentOffset += snakingSpeed * snakingSpeedModifier * engine::Time::deltaTime();
  if (snakingCurrentOffset >= 1.0f) {
    snakingSpeedModifier = -1.0f;
    snakingCurrentOffset = 1.0f;
  } else if (snakingCurrentOffset <= 0.0f) {
    snakingSpeedModifier = 1.0f;
    snakingCurrentOffset = 0.0f;
  }
  // Maps phase 0 … 1 to -1 … +1: phase 0.25 with amplitude 2 gives -1.
  return snakingMaxOffset * (2.0f * std::clamp(snakingCurrentOffset, 0.0f, 1.0f) - 1.0f);
}
