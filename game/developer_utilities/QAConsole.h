#pragma once
// QAConsole: the testers' tool: jump to a level, add or clear coins, win or lose at once, the
// frame-rate counter, hiding the UI for clean screenshots, and what build and scene this is.
// Its actions are also commands of the debug console.

#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/developer_utilities/BaseDeveloperTool.h"

namespace Vellum::DeveloperUtilities {

class QAConsole : public BaseDeveloperTool {
 public:
  engine::Ref<engine::InputField> levelInputField;
  engine::Ref<engine::Button> loadLevelButton;
  engine::Ref<engine::Text> levelNameText;
  engine::Ref<engine::Text> levelNumberText;
  engine::Ref<engine::Text> buildVersionText;
  engine::Ref<engine::Button> addCoinsButton;
  engine::Ref<engine::Button> removeCoinsButton;
  int coinAmount = 1000;
  engine::Ref<engine::Button> showFPSButton;
  engine::Ref<engine::GameObject> FPSCounter;
  engine::Ref<engine::Button> winLevelButton;
  engine::Ref<engine::Button> loseLevelButton;
  engine::Ref<engine::Button> toggleMenuUIButton;
  engine::Ref<engine::Text> toggleMenuUIText;

  void InitInternal() override;
  void TogglePanel() override;
  void OnDestroy() override;

  void ShowInformation();
  void LoadLevel();
  /// Loads the level typed, if it is a level number; false (with the reason logged) if not.
  bool LoadLevel(std::string_view typed);
  void AddCoins();
  void ClearCoins();
  void ToggleFPSCounter();
  void WinLevel();
  void LoseLevel();
  /// Hides or shows the game's whole UI; the caption says what the next press does.
  void ToggleMenuUI();

  void Fields(engine::FieldVisitor& f) override;

 private:
  void AddConsoleCommands();
};

}  // namespace Vellum::DeveloperUtilities
