/*
 * Adds fades around the base panel's show and hide. Show switches the panel on before fading,
 * while Hide leaves the switching off to the tween's completion. Without a canvas group an error
 * is logged and the panel still shows and hides, without a fade.
 */
#include "game/ui/BaseCanvasGroupUI.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace Vellum::UI {

void BaseCanvasGroupUI::OnValidate() { canvasGroup = GetComponent<engine::CanvasGroup>(); }

void BaseCanvasGroupUI::Init() {
  if (hideOnInit) HideInstant();
  if (engine::CanvasGroup* group = GroupOrReport()) group->SetAlpha(0.0f);
}

void BaseCanvasGroupUI::Show() {
  BaseUIBehaviour::Show();
  if (engine::CanvasGroup* group = GroupOrReport()) engine::tween::Fade(*group, 1.0f, fadeTime).From(0.0f);
}

void BaseCanvasGroupUI::Hide() {
  engine::CanvasGroup* group = GroupOrReport();
  if (!group) {
    BaseUIBehaviour::Hide();  // nothing to fade: hide as the base panel does
    return;
  }
  // The callback holds a Ref and checks it, since the panel may be gone when the fade ends.
  engine::tween::Fade(*group, 0.0f, fadeTime).From(1.0f).OnComplete([self = engine::Ref<BaseCanvasGroupUI>(this)] {
    // The qualified name bypasses the virtual call; a plain Hide would start the fade again.
    if (BaseCanvasGroupUI* panel = self.get()) panel->BaseUIBehaviour::Hide();
  });
}

engine::CanvasGroup* BaseCanvasGroupUI::GroupOrReport() {
  engine::CanvasGroup* group = canvasGroup.get();
  if (!group) engine::Log::Error("Panel has no canvas group to fade; set 'canvasGroup' or add one to its object", this);
  return group;
}

void BaseCanvasGroupUI::Fields(engine::FieldVisitor& f) {
  BaseUIBehaviour::Fields(f);
  f("canvasGroup", canvasGroup);
  f("fadeTime", fadeTime);
}

}  // namespace Vellum::UI
