#pragma once
// BaseCanvasGroupUI: a panel that fades its canvas group in when shown and out when hidden.
// Init leaves every such panel fully transparent, hidden or not; Hide keeps the content on while
// the fade runs and switches it off (raising OnHide) only when the fade has ended.

#include "engine/ui/CanvasGroup.h"
#include "game/ui/BaseUIBehaviour.h"

namespace Vellum::UI {

class BaseCanvasGroupUI : public BaseUIBehaviour {
 public:
  /// The group whose alpha fades; the validation hook takes the one on the panel's object.
  engine::Ref<engine::CanvasGroup> canvasGroup;
  /// Seconds of the fade in and of the fade out.
  float fadeTime = 0.5f;

  /// Takes the canvas group of the panel's own object.
  void OnValidate() override;
  /// Hides at once when hideOnInit is set, then sets the alpha to 0 in every case.
  void Init() override;
  /// Content on and OnShow, then the alpha fades from 0 to 1.
  void Show() override;
  /// The alpha fades from 1 to 0; then the content goes off and OnHide is raised.
  void Hide() override;

  void Fields(engine::FieldVisitor& f) override;

 protected:
  engine::CanvasGroup* GroupOrReport();
};

}  // namespace Vellum::UI
