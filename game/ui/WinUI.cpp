/*
 * Wires the continue button once in Init, makes it usable only between Show and Hide, and plays
 * the effects on each Show.
 */
#include "game/ui/WinUI.h"

#include "game/core/GameC.h"
#include "game/core/Taptic.h"

namespace Vellum::UI {

void WinUI::Init() {
  BaseCanvasGroupUI::Init();
  if (engine::Button* button = continueButton.get()) {
    button->onClick.listeners.Subscribe(this, &WinUI::OnContinueButtonClicked);
  }
}

void WinUI::Show() {
  AnimatedPanelsScreenUI::Show();
  if (engine::Button* button = continueButton.get()) button->SetInteractable(true);
  PlayEffects();
}

void WinUI::Hide() {
  AnimatedPanelsScreenUI::Hide();
  if (engine::Button* button = continueButton.get()) button->SetInteractable(false);
}

// Hiding comes first, so the button is already disabled when the next level is requested.
void WinUI::OnContinueButtonClicked() {
  Hide();
  if (GameC* game = GameC::Instance()) game->NextLevel();
  Taptic::Selection();
}

void WinUI::PlayEffects() {
  // Empty entries are skipped, so one unset effect does not stop the rest.
  for (const engine::Ref<engine::ParticleSystem>& effect : effects) {
    if (engine::ParticleSystem* particles = effect.get()) particles->Play();
  }
}

void WinUI::Fields(engine::FieldVisitor& f) {
  BaseEndScreenUI::Fields(f);
  f("continueButton", continueButton);
  f("effects", effects);
}

}  // namespace Vellum::UI
