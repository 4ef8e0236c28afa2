/*
 * Keeps the HUD's level label and restart button in step with the controller's level events: the
 * start of a load turns the button off, and its end turns it on and rewrites the label from the
 * save data.
 */
#include "game/ui/LevelUI.h"

#include "engine/ui/Format.h"
#include "game/core/GameC.h"
#include "game/core/SLS.h"
#include "game/core/Taptic.h"

namespace Vellum::UI {

void LevelUI::Init() {
  // Repeats the base Init's hide, since that Init is not called.
  if (hideOnInit) HideInstant();
  if (restartButton) restartButton->onClick.listeners.Subscribe(this, &LevelUI::OnRestartButtonClicked);
  if (GameC* game = GameC::Instance()) {
    game->OnLevelLoaded.Subscribe(this, &LevelUI::OnLevelLoaded);
    game->OnLevelStartLoading.Subscribe(this, &LevelUI::OnLevelStartLoading);
  }
}

void LevelUI::OnLevelStartLoading(int) {
  if (restartButton) restartButton->SetInteractable(false);
}

void LevelUI::OnLevelLoaded(int levelNumber) {
  if (restartButton) restartButton->SetInteractable(true);
  SetLevel(levelNumber);
}

void LevelUI::SetLevel(int) {
  const SaveLoadData* data = SLS::Data();
  if (!levelText || !data) return;
  // With the default format and a stored level of 7 this writes "Level 7". Without a label or save
  // data the old text stays.
  levelText->SetText(engine::Format(levelFormat, data->Game.Level.Value()));
}

void LevelUI::OnRestartButtonClicked() {
  if (GameC* game = GameC::Instance()) game->RestartLevel();
  Taptic::Selection();
}

void LevelUI::Fields(engine::FieldVisitor& f) {
  BaseUIBehaviour::Fields(f);
  f("levelText", levelText);
  f("levelFormat", levelFormat);
  f("restartButton", restartButton);
}

}  // namespace Vellum::UI
