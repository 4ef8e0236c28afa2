#pragma once
// BaseDeveloperTool: a tester's tool behind the developer panel: a button on the tool's canvas
// that opens and closes the tool's content. The canvas is enabled while access is granted.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace Vellum::DeveloperUtilities {

class BaseDeveloperTool : public engine::Component {
 public:
  engine::Ref<engine::Transform> content;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::Button> toggleConsole;
  bool isOpened = false;

  /// Wires the tool's button, then the tool's own set-up.
  void Start() override;
  virtual void Show();
  virtual void Hide();
  virtual void InitInternal() = 0;
  /// Flips isOpened and shows or hides the content to match.
  virtual void TogglePanel();

  void Fields(engine::FieldVisitor& f) override;
};

}  // namespace Vellum::DeveloperUtilities
