#pragma once
// DeveloperPanel: ties the access panel to the tools. Access granted shows every tool's
// canvas; closing the access panel hides them again.

#include <vector>

#include "game/core/MonoSingleton.h"
#include "game/developer_utilities/AccessPanel.h"
#include "game/developer_utilities/BaseDeveloperTool.h"

namespace Vellum::DeveloperUtilities {

class DeveloperPanel : public MonoSingleton<DeveloperPanel> {
 public:
  engine::Ref<AccessPanel> accessPanel;
  std::vector<engine::Ref<BaseDeveloperTool>> developerTools;

  void Start() override;
  /// Opens the access panel (it never closes it); refused while no access code is configured.
  void TogglePanel();

  void Fields(engine::FieldVisitor& f) override;

 private:
  void OnAccessGranted();
  void OnExit();
};

}  // namespace Vellum::DeveloperUtilities
