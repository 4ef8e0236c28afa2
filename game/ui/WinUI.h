#pragma once
// WinUI: the screen of a won level: a continue button that leads to the next level, and effects
// (confetti) played when it shows.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "game/ui/BaseEndScreenUI.h"

namespace Vellum::UI {

class WinUI : public BaseEndScreenUI {
 public:
  engine::Ref<engine::Button> continueButton;
  std::vector<engine::Ref<engine::ParticleSystem>> effects;

  /// Transparent (hidden when asked), and the continue button wired.
  void Init() override;
  /// Fades in, scales the elements in, makes continue usable and plays the effects.
  void Show() override;
  /// Fades out; continue is no longer usable.
  void Hide() override;
  /// Hides, goes on to the next level, selection haptic.
  virtual void OnContinueButtonClicked();
  /// Plays every effect, in list order.
  void PlayEffects();

  void Fields(engine::FieldVisitor& f) override;
};

}  // namespace Vellum::UI
