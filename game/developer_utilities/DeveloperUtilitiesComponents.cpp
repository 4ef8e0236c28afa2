#include "game/developer_utilities/DeveloperUtilitiesComponents.h"

#include "engine/core/ComponentType.h"
#include "game/developer_utilities/PerfomanceOptimizator.h"

void RegisterDeveloperUtilitiesComponents() {
  engine::ComponentRegistry::Register<Vellum::DeveloperUtilities::PerfomanceOptimizator>("PerfomanceOptimizator");
}
