/*
 * Switches a panel's content object on and off and raises the matching event. Start only
 * subscribes; the virtual Init runs when the controller raises OnInitCompleted, so an override
 * that does not call this Init has to handle hideOnInit itself.
 */
#include "game/ui/BaseUIBehaviour.h"

#include "engine/core/Log.h"
#include "game/core/GameC.h"

namespace Vellum::UI {

void BaseUIBehaviour::Start() {
  if (GameC* game = GameC::Instance()) game->OnInitCompleted.Subscribe(this, &BaseUIBehaviour::Init);
}

void BaseUIBehaviour::Init() {
  if (hideOnInit) HideInstant();
}

void BaseUIBehaviour::Show() {
  if (engine::GameObject* shown = ContentOrReport()) shown->SetActive(true);
  // Raised even when the content is missing, so listeners still run.
  OnShow.Invoke();
}

void BaseUIBehaviour::Hide() { HideInstant(); }

void BaseUIBehaviour::HideInstant() {
  if (engine::GameObject* hidden = ContentOrReport()) hidden->SetActive(false);
  OnHide.Invoke();
}

engine::GameObject* BaseUIBehaviour::ContentOrReport() {
  engine::GameObject* go = content.get();
  if (!go) engine::Log::Error("Panel has no content object; set its 'content' field", this);
  return go;
}

void BaseUIBehaviour::Fields(engine::FieldVisitor& f) {
  f("hideOnInit", hideOnInit);
  f("content", content);
}

}  // namespace Vellum::UI
