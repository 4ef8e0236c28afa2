/*
 * Adds a restart button to the end screen: wired in Init, usable from Show until Hide, and
 * replaying the level through the controller when clicked.
 */
#include "game/ui/LoseUI.h"

#include "game/core/GameC.h"
#include "game/core/Taptic.h"

namespace Vellum::UI {

void LoseUI::Init() {
  BaseCanvasGroupUI::Init();
  if (engine::Button* button = restartButton.get()) {
    button->onClick.listeners.Subscribe(this, &LoseUI::OnRestartButtonClicked);
  }
}

void LoseUI::Show() {
  AnimatedPanelsScreenUI::Show();
  if (engine::Button* button = restartButton.get()) button->SetInteractable(true);
}

void LoseUI::Hide() {
  AnimatedPanelsScreenUI::Hide();
  if (engine::Button* button = restartButton.get()) button->SetInteractable(false);
}

void LoseUI::OnRestartButtonClicked() {
  // Hiding comes first because it also makes the button unusable, so a second tap during the
  // fade-out does not ask for another restart.
  Hide();
  if (GameC* game = GameC::Instance()) game->RestartLevel();
  Taptic::Selection();
}

void LoseUI::Fields(engine::FieldVisitor& f) {
  BaseEndScreenUI::Fields(f);
  f("restartButton", restartButton);
}

}  // namespace Vellum::UI
