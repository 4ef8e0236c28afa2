#pragma once
// CameraController: moves the game camera behind the player's unit. While running, its offset
// slides between a near and a far setting with the unit's level, its x follows the unit within
// limits and its angle eases toward the running angle; after the finish line it eases into the
// finish offset and angle with no sideways limit. Runs after all updates, so the unit has moved.

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "game/core/ImprovedBehaviour.h"

namespace engine {
class Transform;
}

class CameraController final : public ImprovedBehaviour {
 public:
  // Configuration.
  glm::vec3 offsetMin{0.0f};
  glm::vec3 offsetMax{0.0f};
  /// Euler angles in degrees while running.
  glm::vec3 rotationNormal{0.0f};
  glm::vec3 offsetFinish{0.0f};
  glm::vec3 rotationFinish{0.0f};
  /// The running camera's x stays within ±this.
  float cameraXLimits = 2.0f;
  /// Share of the remaining distance and angle covered per frame.
  float cameraLerpValue = 0.4f;

  /// Follows newTarget: jumps to it at once and takes the running angle.
  void SetTarget(engine::Transform* newTarget);
  /// Running view; offsetLerpValue 0 gives offsetMin, 1 (or more) offsetMax.
  void SetNormalOffset(float offsetLerpValue);
  /// Finish view: the finish offset and angle, no x limit.
  void SetFinishOffset();

  const glm::vec3& Offset() const { return offset; }

  void Start() override;
  void LateUpdate() override;
  void Fields(engine::FieldVisitor& f) override;

 private:
  engine::Ref<engine::Transform> tagret;
  glm::vec3 offset{0.0f};
  glm::vec3 rotation{0.0f};
  glm::vec3 currentRotation{0.0f};
  bool limitX = true;
};
