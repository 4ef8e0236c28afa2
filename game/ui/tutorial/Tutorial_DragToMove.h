#pragma once
// Tutorial_DragToMove: a hand tracing a figure-eight around its own starting place; the two loop
// markers only set the figure's size.

#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Routine.h"
#include "game/ui/tutorial/TutorialItem.h"

namespace Vellum::UI {

class Tutorial_DragToMove : public TutorialItem {
 public:
  engine::Ref<engine::Transform> hand;
  engine::Ref<engine::Transform> leftInfinityCenter;
  engine::Ref<engine::Transform> rightInfinityCenter;
  /// Seconds of one whole figure-eight.
  float moveTime = 0.0f;

  /// Shows the hint and starts the hand from its starting place.
  void Play() override;
  /// Stops the hand and hides the hint.
  void Stop() override;

  void Fields(engine::FieldVisitor& f) override;

 private:
  engine::Routine MoveTask();
  void StopHand();

  /// Where the hand stood when the hint first played: every play traces around it, so a hint
  /// played again mid-figure does not drift.
  std::optional<glm::vec3> handHome;
};

}  // namespace Vellum::UI
