#pragma once
// MenuUI: the UI hub. It knows the root of the whole UI and the main panels, and when a level
// ends it shows the win or the lose screen. The HUD panels are held for reference only.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/MonoSingleton.h"
#include "game/ui/BaseEndScreenUI.h"
#include "game/ui/CoinsUI.h"
#include "game/ui/LevelUI.h"

class MenuUI final : public MonoSingleton<MenuUI> {
 public:
  /// The root of the whole UI.
  engine::Ref<engine::GameObject> uiHolder;
  /// The screens shown at a level end; any variant of the win and lose screens.
  engine::Ref<Vellum::UI::BaseEndScreenUI> winUI;
  engine::Ref<Vellum::UI::BaseEndScreenUI> loseUI;
  engine::Ref<Vellum::UI::LevelUI> levelUI;
  engine::Ref<Vellum::UI::CoinsUI> coinsUI;

  engine::GameObject* UIHolder() const { return uiHolder.get(); }

  /// Subscribes Init to GameC::OnInitCompleted.
  void Start() override;
  /// Listens to the level end.
  void Init();
  /// Shows the win screen when the player won, else the lose screen; the other is left alone.
  /// Without that screen configured it logs a warning and the HUD stays as it is.
  void OnLevelEnd(bool playerWon);

  void Fields(engine::FieldVisitor& f) override;
};
