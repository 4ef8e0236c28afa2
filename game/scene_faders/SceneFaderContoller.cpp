#include "game/scene_faders/SceneFaderContoller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameC.h"

namespace Vellum::SceneFaders {

void SceneFaderContoller::Awake() {
  canvasGroup = GetComponent<engine::CanvasGroup>();
  fader = nullptr;
  faderComponent = nullptr;
  if (BaseSceneFaderAnimation* configured = androidFader.get()) {
    fader = configured->gameObject().GetComponent<ISceneFaderAnimation>();
    faderComponent = dynamic_cast<engine::Component*>(fader);
  }
}

void SceneFaderContoller::Start() {
  ShowImmediately();
  if (GameC* game = GameC::Instance()) {
    game->OnShowFadeUI.Subscribe(this, &SceneFaderContoller::GameC_OnLevelStartLoading);
    game->OnLevelLoaded.Subscribe(this, &SceneFaderContoller::GameC_OnLevelLoaded);
  }
}

void SceneFaderContoller::GameC_OnLevelStartLoading() { Show(); }

void SceneFaderContoller::GameC_OnLevelLoaded(int /*levelNumber*/) { Hide(); }

bool SceneFaderContoller::Ready() const { return fader && faderComponent && canvasGroup; }

void SceneFaderContoller::Show() {
  if (!Ready()) return;
  fader->Show([] {
    if (GameC* game = GameC::Instance()) game->InvokeOnStartLevelLoading();
  });
  canvasGroup->blocksRaycasts = true;
}

void SceneFaderContoller::Hide() {
  if (!Ready()) return;
  fader->Hide([group = canvasGroup] {
    if (group) group->blocksRaycasts = false;
    engine::Log::Info("Screen uncovered");
  });
}

void SceneFaderContoller::ShowImmediately() {
  if (!Ready()) return;
  fader->ShowImmediately();
  canvasGroup->blocksRaycasts = true;
}

void SceneFaderContoller::HideImmediately() {
  if (!Ready()) return;
  fader->HideImmediately();
  canvasGroup->blocksRaycasts = false;
}

}  // namespace Vellum::SceneFaders
