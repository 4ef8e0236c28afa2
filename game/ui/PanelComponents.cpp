/*
 * Binds the panel bases, the HUD and menu components and the tutorial classes to the names content
 * uses for them.
 */
#include "game/ui/PanelComponents.h"

#include "engine/core/ComponentType.h"
#include "game/ui/BaseEndScreenUI.h"
#include "game/ui/CoinsPulseUI.h"
#include "game/ui/MenuUI.h"
#include "game/ui/tutorial/TutorialController.h"
#include "game/ui/tutorial/Tutorial_DragToMove.h"
#include "game/ui/tutorial/Tutorial_HoldToMove.h"
#include "game/ui/tutorial/Tutorial_Swipe.h"
#include "game/ui/tutorial/Tutorial_TapToPlay.h"
#include "game/ui/tutorial/Tutorial_TypeText.h"

// A component class added to this group needs its own line here before content can name it. The
// strings are separate from the class names, so a renamed class can keep its old string and
// content that uses it goes on working.
void RegisterPanelComponents() {
  using namespace Vellum::UI;
  engine::ComponentRegistry::Register<BaseUIBehaviour>("BaseUIBehaviour");
  engine::ComponentRegistry::Register<BaseCanvasGroupUI>("BaseCanvasGroupUI");
  engine::ComponentRegistry::Register<AnimatedPanelsScreenUI>("AnimatedPanelsScreenUI");
  engine::ComponentRegistry::Register<BaseEndScreenUI>("BaseEndScreenUI");
  engine::ComponentRegistry::Register<MenuUI>("MenuUI");
  // Each line binds one exact type. Registering BaseUIBehaviour does not name the classes derived
  // from it, so LevelUI and CoinsUI have entries of their own.
  engine::ComponentRegistry::Register<LevelUI>("LevelUI");
  engine::ComponentRegistry::Register<CoinsUI>("CoinsUI");
  engine::ComponentRegistry::Register<CoinsPulseUI>("CoinsPulseUI");
  engine::ComponentRegistry::Register<TutorialController>("TutorialController");
  engine::ComponentRegistry::Register<TutorialItem>("TutorialItem");
  engine::ComponentRegistry::Register<Tutorial_DragToMove>("Tutorial_DragToMove");
  engine::ComponentRegistry::Register<Tutorial_HoldToMove>("Tutorial_HoldToMove");
  engine::ComponentRegistry::Register<Tutorial_Swipe>("Tutorial_Swipe");
  engine::ComponentRegistry::Register<Tutorial_TapToPlay>("Tutorial_TapToPlay");
  engine::ComponentRegistry::Register<Tutorial_TypeText>("Tutorial_TypeText");
}
