#pragma once
// RopePointProcedural: a trail point that chases the transform ahead of it by itself. Every frame
// it closes a share of the sideways and vertical gap (at most maxOffset), rests its ring on the
// ground under it while the unit is grounded, keeps its depth distance to its leader (shortened
// while it is displaced, so a bent trail does not stretch) and swings its ring sideways in a
// triangle wave: the snaking.
//
// The depth shortening uses the point's vertical step, not its world height: a trail keeps its
// length on raised track and whatever its ring radius.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "game/ropes/RopePoint.h"

class RopePointProcedural : public RopePoint {
 public:
  /// Strength of the depth shortening.
  static constexpr float ZModifier = 0.6f;

  float maxOffset = 1.0f;            ///< largest x and y step per frame; reference of the shortening
  float groundCheckDistance = 0.5f;  ///< reach of the downward ground probe
  engine::LayerMask groundMask;
  engine::Ref<engine::Transform> snakeMovementTransform;  ///< shifted sideways by the snaking

  engine::Ref<engine::Transform> followTransform;
  float zOffset = 0.0f;  ///< signed depth distance to the followed transform, fixed at set-up
  float lerpValueHorizontal = 0.0f;
  float lerpValueVertical = 0.0f;
  float snakingMaxOffset = 0.0f;      ///< amplitude
  float snakingSpeed = 0.0f;          ///< phase units per second
  float snakingSpeedModifier = 1.0f;  ///< +1 or -1: the way the phase runs
  float snakingCurrentOffset = 0.0f;  ///< phase, 0 … 1

  /// Starts chasing followPoint from where the point is now. A start phase above 1 wraps into
  /// 0 … 1; the phase direction is kept.
  void InitProceduralPoint(engine::Transform& followPoint, float lerpHorizontal, float lerpVertical, float snakingMax,
                           float speed, float snakingStartOffset);

  void Fields(engine::FieldVisitor& f) override {
    RopePoint::Fields(f);
    f("maxOffset", maxOffset);
    f("groundCheckDistance", groundCheckDistance);
    f("groundMask", groundMask);
    f("snakeMovementTransform", snakeMovementTransform);
    f("snakingSpeedModifier", snakingSpeedModifier);
  }

 protected:
  void Step() override;

 private:
  void SetPosition();
  /// The new world height: on the ground under the point, else a share of deltaY closer.
  float CalculateY(float deltaY);
  /// 1 for no displacement, falling with |delta| relative to maxOffset, kept within [min, max].
  float GetZModifier(float delta, float min, float max) const;
  /// Advances the phase and returns the sideways offset, within ±snakingMaxOffset.
  float GetSnakingOffset();
};
