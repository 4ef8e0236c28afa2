#pragma once
// DebugConsoleEnabler: the developer tool that opens the debug console over the game.

#include "game/developer_utilities/BaseDeveloperTool.h"

namespace Vellum::DeveloperUtilities {

class DebugConsoleEnabler : public BaseDeveloperTool {
 public:
  void InitInternal() override {}
  /// Flips isOpened and shows the console (which closes itself); the content is not touched.
  void TogglePanel() override;
};

}  // namespace Vellum::DeveloperUtilities
