#include "game/effects/UIRoation.h"

#include "engine/tween/Tweens.h"

void UIRoation::OnEnable() {
  engine::Transform& t = transform();
  // One second's turn, each loop going on from where the last one ended.
  engine::tween::LocalRotate(t, t.localEulerAngles() + glm::vec3(0.0f, 0.0f, rotationSpeed), 1.0f,
                             engine::RotateMode::Beyond360)
      .SetEase(engine::Ease::Linear)
      .SetLoops(engine::kLoopForever, engine::LoopType::Incremental);
}

void UIRoation::OnDisable() { engine::tween::Kill(transform()); }
