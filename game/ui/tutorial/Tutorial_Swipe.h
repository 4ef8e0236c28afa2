#pragma once
// Tutorial_Swipe: a hand that slides from the centre to one side fading out, then from the
// centre to the other side, once per cycle.

#include "engine/core/Ref.h"
#include "engine/tasks/Routine.h"
#include "engine/ui/Image.h"
#include "game/ui/tutorial/TutorialItem.h"

namespace Vellum::UI {

class Tutorial_Swipe : public TutorialItem {
 public:
  engine::Ref<engine::Image> hand;
  /// Seconds of one cycle (both slides).
  float moveTime = 0.0f;

  /// Shows the hint; a cycle starts at once and then every moveTime.
  void Play() override;

  void Fields(engine::FieldVisitor& f) override;

 private:
  engine::Routine Cycles();
  void StartCycle();
};

}  // namespace Vellum::UI
