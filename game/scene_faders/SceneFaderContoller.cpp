/*
 * Connects the game's level events to whichever fader is configured. Awake resolves the fader,
 * Start covers the screen and subscribes, and from then on a load request leads to Show and a
 * loaded level to Hide. Show's callback tells the game to begin loading, so that step waits for
 * the cover animation.
 */
#include "game/scene_faders/SceneFaderContoller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Templates.h"
#include "game/core/GameC.h"

namespace Vellum::SceneFaders {

void SceneFaderContoller::Awake() {
  canvasGroup = GetComponent<engine::CanvasGroup>();
  fader = nullptr;
  faderComponent = nullptr;
  if (BaseSceneFaderAnimation* configured = androidFader.get()) {
    fader = configured->gameObject().GetComponent<ISceneFaderAnimation>();
    // The interface pointer can't tell whether its object still exists, so the same object is also
    // held through a Ref, which Ready tests.
    faderComponent = dynamic_cast<engine::Component*>(fader);
  }
}

bool SceneFaderContoller::UseFaderTemplate(std::string_view templateName) {
  const engine::GameObject* source = engine::Templates::Find(templateName);
  if (!source) return false;  // the template look-up has logged why
  // Checked on the template before copying, so a refusal leaves no stray object behind.
  if (!source->GetComponent<BaseSceneFaderAnimation>()) {
    engine::Log::Error("Template '" + std::string(templateName) + "' holds no fader animation; the fader stays");
    return false;
  }
  engine::GameObject& copy = engine::Instantiate(*source, &transform());
  // A fader on the controller's own object is left active, since switching that object off would
  // disable the controller and the new copy beneath it.
  if (BaseSceneFaderAnimation* previous = androidFader.get(); previous && &previous->gameObject() != &gameObject()) {
    previous->gameObject().SetActive(false);
  }
  androidFader = copy.GetComponent<BaseSceneFaderAnimation>();
  // Run again so that fader and faderComponent point into the copy rather than the previous fader.
  Awake();
  return true;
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
  // Input is blocked as soon as the cover animation starts, not when it ends.
  canvasGroup->blocksRaycasts = true;
}

void SceneFaderContoller::Hide() {
  if (!Ready()) return;
  // The callback holds its own Ref to the group, so it doesn't depend on the controller, and input
  // stays blocked until the uncover animation calls back.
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
