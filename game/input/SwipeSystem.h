#pragma once
// SwipeSystem: turns each press-and-release reported by InputSystem into one swipe along the
// straight line from press to release, classified into eight directions (or none).

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "game/core/MonoSingleton.h"
#include "game/input/SwipeDirection.h"

class SwipeSystem final : public MonoSingleton<SwipeSystem> {
 public:
  glm::vec3 startTouchPosition{0.0f};
  glm::vec3 endTouchPosition{0.0f};
  /// Raised once per release.
  engine::Event<SwipeData> OnSwipe;

  /// The first direction whose vector has a dot product above 0.906 with the unit swipe u.
  static SwipeDirection FindSwipeDirection(glm::vec2 u);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnTouch();
  void OnRelease();
  void DetectSwipe();
  void SendSwipe(SwipeDirection direction);
};
