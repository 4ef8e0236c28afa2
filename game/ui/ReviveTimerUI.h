#pragma once
// ReviveTimerUI: the countdown of a revive offer: a number that ticks down once a second with a
// shake, over a bar that drains. Reaching zero decides nothing; the offer stays open.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Vellum::UI {

class ReviveTimerUI final : public engine::Component {
 public:
  /// A filled image, full at the start.
  engine::Ref<engine::Image> timerBar;
  engine::Ref<engine::Text> timerText;
  /// Seconds of the countdown.
  float reviveSeconds = 10.0f;
  /// The countdown started last; it keeps its value once stopped.
  engine::TaskHandle timerRoutine;

  /// Starts the countdown from reviveSeconds, ending one that runs.
  void StartTimer();
  void StopTimer();
  /// The remaining seconds in general format (10 shows as 10).
  void SetTimerText(float remaimingTime);
  void ShakeTimerText();
  /// A linear drain to endValue over duration seconds; at once when duration is not positive.
  void FillTimerBar(float endValue, float duration);
  /// The countdown, in game time, not started.
  engine::Routine TimerRoutine();

  void Fields(engine::FieldVisitor& f) override;
};

}  // namespace Vellum::UI
