#pragma once
// LevelUI: the level label and the restart button of the HUD. The label always shows the stored
// level number, not the index of the loaded scene; the button can only be pressed while no level
// is loading.

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/BaseUIBehaviour.h"

namespace Vellum::UI {

class LevelUI : public BaseUIBehaviour {
 public:
  engine::Ref<engine::Text> levelText;
  /// One placeholder, {0}, for the level number.
  std::string levelFormat = "Level {0}";
  engine::Ref<engine::Button> restartButton;

  /// Hides at once when hideOnInit is set, wires the restart button and listens to the loads.
  void Init() override;
  /// A level starts loading: the restart button goes dead.
  void OnLevelStartLoading(int levelNumber);
  /// A level has loaded: the restart button works again and the label shows the level.
  void OnLevelLoaded(int levelNumber);
  /// Shows the stored level number; the argument is not used.
  void SetLevel(int sceneNumber);
  /// Restarts the level, then plays the selection haptic.
  void OnRestartButtonClicked();

  void Fields(engine::FieldVisitor& f) override;
};

}  // namespace Vellum::UI
