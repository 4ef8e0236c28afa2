#pragma once
// RotatingObject: spins its object endlessly about one local axis, one full turn per rotateTime.

#include <glm/vec3.hpp>

#include "game/core/ImprovedBehaviour.h"
#include "game/track/RotateDirection.h"

class RotatingObject final : public ImprovedBehaviour {
 public:
  float rotateTime = 1.0f;  ///< seconds per turn; 0 keeps the object still
  RotateDirection rotateDirection = RotateDirection::x;
  bool inversed = false;

  void Start() override { StartRotate(); }

  void Fields(engine::FieldVisitor& f) override {
    f("rotateTime", rotateTime);
    f("rotateDirection", rotateDirection);
    f("inversed", inversed);
  }

 private:
  void StartRotate();
  /// One full turn about the axis (Euler degrees), negated when inverse; none for other values.
  static glm::vec3 GetRotateVector(RotateDirection direction, bool inverse);
};
