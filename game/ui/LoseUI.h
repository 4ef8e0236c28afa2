#pragma once
// LoseUI: the screen of a lost level: a restart button that replays it.

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/BaseEndScreenUI.h"

namespace Vellum::UI {

class LoseUI : public BaseEndScreenUI {
 public:
  engine::Ref<engine::Button> restartButton;

  /// Transparent (hidden when asked), and the restart button wired.
  void Init() override;
  /// Fades in, scales the elements in, makes restart usable.
  void Show() override;
  /// Fades out; restart is no longer usable.
  void Hide() override;
  /// Hides, replays the level, selection haptic.
  virtual void OnRestartButtonClicked();

  void Fields(engine::FieldVisitor& f) override;
};

}  // namespace Vellum::UI
