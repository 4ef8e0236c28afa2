#pragma once
// Tutorial_HoldToMove: a hand that presses, slides to one side and the other, and lets go, over
// and over with a pause between.

#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/tasks/Routine.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/tutorial/TutorialItem.h"

namespace Vellum::UI {

class Tutorial_HoldToMove : public TutorialItem {
 public:
  engine::Ref<engine::RectTransform> hand;
  /// Seconds of the whole slide, side to side.
  float moveTime = 0.0f;
  /// Seconds of the press, and of the release.
  float pressTime = 0.0f;
  /// Seconds of the pause between two cycles.
  float interval = 0.0f;

  /// Shows the hint; the first cycle starts at once, the next every cycle length.
  void Play() override;

  void Fields(engine::FieldVisitor& f) override;

 private:
  engine::Routine Cycles();
  void StartCycle();

  /// The hand's scale at rest, so a hint played again after a stop mid-press starts unpressed.
  std::optional<glm::vec3> restScale;
};

}  // namespace Vellum::UI
