#pragma once
// AnimatedPanelsScreenUI: a fading screen whose listed elements scale in one after another when
// it shows. Element k starts to grow once the delays of elements 0…k have passed in real time,
// so a paused or slowed game does not hold the screen back.
//
// Hide, HideInstant and a second Show leave a running appear task alone: elements whose wait has
// not passed yet still start afterwards, and a second Show runs a second task beside the first.

#include <vector>

#include "engine/tasks/Routine.h"
#include "game/ui/BaseCanvasGroupUI.h"
#include "game/ui/UIElementAppearData.h"

namespace Vellum::UI {

class AnimatedPanelsScreenUI : public BaseCanvasGroupUI {
 public:
  std::vector<UIElementAppearData> panels;

  /// Fades in, then starts the appear task on this panel.
  void Show() override;
  /// Stops the element tweens where they are, then fades out.
  void Hide() override;
  /// Stops the element tweens, hides at once, and leaves every element at scale zero.
  void HideInstant() override;

  /// The appear task: every element to scale zero, then each one's real-time wait and tween.
  engine::Routine AppearTask();
  /// Kills every tween of each element's transform without completing it.
  void KillElementsTweens();

  void Fields(engine::FieldVisitor& f) override;

 private:
  void ZeroElementScales();
};

}  // namespace Vellum::UI
