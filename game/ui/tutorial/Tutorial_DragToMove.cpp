/*
 * Moves the hand along a closed curve with short linear tweens, one per curve point. Play resets
 * the hand, switches the object on and starts MoveTask, which builds the points and loops over
 * them. StopHand clears both the task and the tween before a restart or a hide.
 */
#include "game/ui/tutorial/Tutorial_DragToMove.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/Tweens.h"
#include "game/ui/tutorial/BernoulliLemniscate.h"

namespace Vellum::UI {

void Tutorial_DragToMove::Play() {
  StopHand();
  if (engine::Transform* h = hand.get()) {
    if (!handHome) handHome = h->localPosition();
    // MoveTask centres the figure on the hand's current position, so this must come before
    // StartTask.
    h->SetLocalPosition(*handHome);
  }
  TutorialItem::Play();
  engine::StartTask(*this, MoveTask());
}

void Tutorial_DragToMove::Stop() {
  StopHand();
  TutorialItem::Stop();
}

void Tutorial_DragToMove::StopHand() {
  engine::StopAllTasks(*this);
  if (hand) engine::tween::Kill(*hand);
}

engine::Routine Tutorial_DragToMove::MoveTask() {
  if (!hand || !leftInfinityCenter || !rightInfinityCenter) co_return;
  const float focus = glm::distance(leftInfinityCenter->localPosition(), rightInfinityCenter->localPosition()) / 2.0f;
  const std::vector<glm::vec2> points = BernoulliLemniscate::GeneratePoint(glm::vec2(hand->localPosition()), focus);
  // A moveTime of 6.3 over the 63 points gives 0.1 s per tween.
  const float step = moveTime / static_cast<float>(points.size());
  while (gameObject().activeInHierarchy()) {
    for (const glm::vec2 p : points) {
      if (!hand) co_return;
      engine::tween::LocalMove(*hand, glm::vec3(p, 0.0f), step).SetEase(engine::Ease::Linear);
      co_await engine::WaitForSeconds{step};
    }
    co_await engine::NextFrame{};
  }
}

void Tutorial_DragToMove::Fields(engine::FieldVisitor& f) {
  f("hand", hand);
  f("leftInfinityCenter", leftInfinityCenter);
  f("rightInfinityCenter", rightInfinityCenter);
  f("moveTime", moveTime);
}

}  // namespace Vellum::UI
