#pragma once
// Tutorial_TapToPlay: a hand that taps, with a ring flashing under the finger at each tap.

#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/tasks/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/tutorial/TutorialItem.h"

namespace Vellum::UI {

class Tutorial_TapToPlay : public TutorialItem {
 public:
  engine::Ref<engine::RectTransform> hand;
  /// The ring that flashes at the tap.
  engine::Ref<engine::Image> circle;
  /// Seconds of half a press (down, or up).
  float moveTime = 0.0f;
  /// Seconds of the pause between two taps.
  float interval = 0.0f;

  /// Hides the ring, shows the hint; the first tap starts at once.
  void Play() override;

  void Fields(engine::FieldVisitor& f) override;

 private:
  engine::Routine Taps();
  void StartTap();

  /// The hand's scale at rest, so a hint played again after a stop mid-tap starts unpressed.
  std::optional<glm::vec3> restScale;
};

}  // namespace Vellum::UI
