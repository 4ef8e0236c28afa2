#include "game/ui/PanelComponents.h"

#include "engine/core/ComponentType.h"
#include "game/ui/BaseEndScreenUI.h"

void RegisterPanelComponents() {
  using namespace Vellum::UI;
  engine::ComponentRegistry::Register<BaseUIBehaviour>("BaseUIBehaviour");
  engine::ComponentRegistry::Register<BaseCanvasGroupUI>("BaseCanvasGroupUI");
  engine::ComponentRegistry::Register<AnimatedPanelsScreenUI>("AnimatedPanelsScreenUI");
  engine::ComponentRegistry::Register<BaseEndScreenUI>("BaseEndScreenUI");
}
