/*
 * Fills the engine's component registry with one Register call per type, pairing the class with
 * the string that content uses for it. The function has to run before anything looks these
 * components up by name.
 */
#include "game/developer_utilities/DeveloperUtilitiesComponents.h"

#include "engine/core/ComponentType.h"
#include "game/developer_utilities/AccessPanel.h"
#include "game/developer_utilities/DebugConsoleEnabler.h"
#include "game/developer_utilities/DeveloperPanel.h"
#include "game/developer_utilities/DeveloperPanelEnabler.h"
#include "game/developer_utilities/FPSCounter.h"
#include "game/developer_utilities/PerfomanceOptimizator.h"
#include "game/developer_utilities/PerfomanceTester.h"
#include "game/developer_utilities/QAConsole.h"

void RegisterDeveloperUtilitiesComponents() {
  using namespace Vellum::DeveloperUtilities;
  using engine::ComponentRegistry;
  // The strings are separate from the class identifiers: a class can be renamed freely, but a
  // string, odd spelling included, has to keep matching the content that uses it.
  ComponentRegistry::Register<PerfomanceOptimizator>("PerfomanceOptimizator");
  ComponentRegistry::Register<AccessPanel>("AccessPanel");
  ComponentRegistry::Register<DeveloperPanel>("DeveloperPanel");
  ComponentRegistry::Register<DeveloperPanelEnabler>("DeveloperPanelEnabler");
  ComponentRegistry::Register<DebugConsoleEnabler>("DebugConsoleEnabler");
  ComponentRegistry::Register<QAConsole>("QAConsole");
  ComponentRegistry::Register<FPSCounter>("FPSCounter");
  ComponentRegistry::Register<PerfomanceTester>("PerfomanceTester");
  ComponentRegistry::Register<PerfomanceTesterButton>("PerfomanceTesterButton");
}
