#pragma once
// MovingObstacle: an obstacle whose moving part slides to moveTo and back, forever.

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/track/Obstacle.h"

class MovingObstacle : public Obstacle {
 public:
  engine::Ref<engine::Transform> moveTransform;
  glm::vec3 moveTo{0.0f};  ///< far end of the motion, in the moving part's local space
  float moveTime = 1.0f;   ///< seconds one way

  void Start() override { StartMove(); }

  void Fields(engine::FieldVisitor& f) override {
    Obstacle::Fields(f);
    f("moveTransform", moveTransform);
    f("moveTo", moveTo);
    f("moveTime", moveTime);
  }

 protected:
  virtual void StartMove();
};
