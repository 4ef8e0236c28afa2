/*
 * Gives tools two independent switches: Show and Hide enable or disable the canvas, while
 * TogglePanel flips isOpened and sets the content active to match. Hide leaves isOpened alone, so
 * a tool that was open is still open after the next Show.
 */
#include "game/developer_utilities/BaseDeveloperTool.h"

#include "engine/core/GameObject.h"

namespace Vellum::DeveloperUtilities {

void BaseDeveloperTool::Start() {
  if (toggleConsole) {
    toggleConsole->onClick.listeners.Subscribe([self = engine::Ref<BaseDeveloperTool>(this)] {
      if (BaseDeveloperTool* tool = self.get()) tool->TogglePanel();
    });
  }
  InitInternal();
}

void BaseDeveloperTool::Show() {
  if (canvas) canvas->SetEnabled(true);
}

void BaseDeveloperTool::Hide() {
  if (canvas) canvas->SetEnabled(false);
}

void BaseDeveloperTool::TogglePanel() {
  isOpened = !isOpened;
  if (content) content->gameObject().SetActive(isOpened);
}

void BaseDeveloperTool::Fields(engine::FieldVisitor& f) {
  f("content", content);
  f("canvas", canvas);
  f("toggleConsole", toggleConsole);
  f("isOpened", isOpened);
}

}  // namespace Vellum::DeveloperUtilities
