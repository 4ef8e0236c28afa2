/*
 * Records the pointer position when InputSystem reports a touch and again on release, then reduces
 * the two points to a unit vector and a direction. The path between them is not looked at, so a
 * curved swipe counts as its straight chord. A tap still raises OnSwipe, with None.
 */
#include "game/input/SwipeSystem.h"

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "game/input/InputSystem.h"

void SwipeSystem::OnEnable() {
  // If there is no input system at this moment, no swipe is heard until the component is enabled
  // again.
  if (InputSystem* input = InputSystem::Instance()) {
    input->OnTouch.Subscribe(this, &SwipeSystem::OnTouch);
    input->OnRelease.Subscribe(this, &SwipeSystem::OnRelease);
  }
}

void SwipeSystem::OnDisable() {
  // Quietly: at shutdown the input system may already be gone.
  if (InputSystem* input = engine::FindObjectOfType<InputSystem>()) {
    input->OnTouch.Unsubscribe(this, &SwipeSystem::OnTouch);
    input->OnRelease.Unsubscribe(this, &SwipeSystem::OnRelease);
  }
}

void SwipeSystem::OnTouch() { startTouchPosition = glm::vec3(engine::Input::pointerPosition(), 0.0f); }

void SwipeSystem::OnRelease() {
  endTouchPosition = glm::vec3(engine::Input::pointerPosition(), 0.0f);
  DetectSwipe();
}

void SwipeSystem::DetectSwipe() {
  const glm::vec2 d(endTouchPosition.x - startTouchPosition.x, endTouchPosition.y - startTouchPosition.y);
  const float length = glm::length(d);
  // A press and release on the same spot has no direction; the zero vector avoids dividing by zero
  // and fails every test below.
  const glm::vec2 u = length > 0.00001f ? d / length : glm::vec2(0.0f);
  SendSwipe(FindSwipeDirection(u));
}

SwipeDirection SwipeSystem::FindSwipeDirection(glm::vec2 u) {
  using D = GetCardinalDirections;
  struct Candidate {
    glm::vec2 vector;
    SwipeDirection direction;
  };
  // Straight directions first, so a swipe near an axis is straight.
  static constexpr Candidate kOrder[] = {
      {D::Up, SwipeDirection::Up},
      {D::Down, SwipeDirection::Down},
      {D::Left, SwipeDirection::Left},
      {D::Right, SwipeDirection::Right},
      {D::UpRight, SwipeDirection::UpRight},
      {D::UpLeft, SwipeDirection::UpLeft},
      {D::DownLeft, SwipeDirection::DownLeft},
      {D::DownRight, SwipeDirection::DownRight},
  };
  // The limit admits about 25 degrees either side of an axis. At 20 degrees above Right the dot
  // product is 0.94, so Right wins although UpRight would score 1.28; at 30 degrees Right scores
  // 0.87 and fails, and UpRight takes it with 1.37. Reordering the list would change such results.
  for (const Candidate& c : kOrder) {
    if (glm::dot(u, c.vector) > 0.906f) return c.direction;
  }
  return SwipeDirection::None;
}

void SwipeSystem::SendSwipe(SwipeDirection direction) {
  if (OnSwipe.empty()) return;
  OnSwipe.Invoke({glm::vec2(startTouchPosition), glm::vec2(endTouchPosition), direction});
}
