/*
 * Connects level loading and touches to the first hint and to the level start. Start subscribes to
 * both events; ShowTutorial then plays the hint and sets waitingForFirstTouch_, which HideTutorial
 * uses up on the next touch.
 */
#include "game/ui/tutorial/TutorialController.h"

#include "engine/core/Log.h"
#include "game/core/GameC.h"
#include "game/input/InputSystem.h"

namespace Vellum::UI {

void TutorialController::Start() {
  if (GameC* game = GameC::Instance()) game->OnLevelStartLoading.Subscribe(this, &TutorialController::ShowTutorial);
  if (InputSystem* input = InputSystem::Instance()) input->OnTouch.Subscribe(this, &TutorialController::HideTutorial);
  for (const engine::Ref<TutorialItem>& item : tutorialItems) {
    if (item) item->Stop();
  }
}

void TutorialController::ShowTutorial(int) {
  if (TutorialItem* item = FirstItem()) {
    item->Play();
  } else {
    // Without a hint the level still starts at the first touch.
    engine::Log::Error("TutorialController has no first hint; set 'tutorialItems'", this);
  }
  waitingForFirstTouch_ = true;
}

void TutorialController::HideTutorial() {
  if (TutorialItem* item = FirstItem()) item->Stop();
  if (!waitingForFirstTouch_) return;
  // Cleared before LevelStart, so a touch handled during that call cannot start the level twice.
  waitingForFirstTouch_ = false;
  if (GameC* game = GameC::Instance()) game->LevelStart();
}

// Null for an empty list and for an unset first entry; later entries are not tried.
TutorialItem* TutorialController::FirstItem() { return tutorialItems.empty() ? nullptr : tutorialItems.front().get(); }

void TutorialController::Fields(engine::FieldVisitor& f) {
  f("tutorialItems", tutorialItems);
  f("currentTutorialNumber", currentTutorialNumber);
}

}  // namespace Vellum::UI
