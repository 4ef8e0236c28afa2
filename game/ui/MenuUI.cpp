/*
 * Connects the end of a level to its result screen in two steps: Start waits for the controller's
 * OnInitCompleted, and Init then subscribes to OnLevelEnd, whose flag picks the screen.
 */
#include "game/ui/MenuUI.h"

#include "engine/core/Log.h"
#include "game/core/GameC.h"

void MenuUI::Start() {
  if (GameC* game = GameC::Instance()) game->OnInitCompleted.Subscribe(this, &MenuUI::Init);
}

void MenuUI::Init() {
  if (GameC* game = GameC::Instance()) game->OnLevelEnd.Subscribe(this, &MenuUI::OnLevelEnd);
}

void MenuUI::OnLevelEnd(bool playerWon) {
  Vellum::UI::BaseEndScreenUI* screen = playerWon ? winUI.get() : loseUI.get();
  if (!screen) {
    engine::Log::Warning(playerWon ? "MenuUI has no win screen to show; set its 'winUI' field"
                                   : "MenuUI has no lose screen to show; set its 'loseUI' field",
                         this);
    return;
  }
  // Show is virtual, so the configured variant opens in its own way, with its reward offer if it
  // has one.
  screen->Show();
}

void MenuUI::Fields(engine::FieldVisitor& f) {
  f("uiHolder", uiHolder);
  f("winUI", winUI);
  f("loseUI", loseUI);
  f("levelUI", levelUI);
  f("coinsUI", coinsUI);
}
