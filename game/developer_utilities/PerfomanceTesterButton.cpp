/*
 * Shows and flips one feature it knows through two callbacks: the first reads whether the feature
 * is on, the second sets it. Init stores both, and a click reads the state, sets the opposite and
 * recolours the button.
 */
#include "game/developer_utilities/PerfomanceTesterButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Vellum::DeveloperUtilities {

void PerfomanceTesterButton::OnValidate() {
  if (!button) button = GetComponent<engine::Button>();
  if (!text) {
    for (engine::Transform* child : transform().children()) {
      if (auto* label = child->gameObject().GetComponent<engine::Text>()) {
        text = label;
        break;
      }
    }
  }
}

void PerfomanceTesterButton::Init(const std::string& buttonText, std::function<bool()> isOn,
                                  std::function<void(bool)> setOn) {
  if (text) text->SetText(buttonText);
  predicate = std::move(isOn);
  execute = std::move(setOn);
  if (button) {
    // The listener looks its Ref up at click time, so a click after this component is gone does
    // nothing.
    button->onClick.listeners.Subscribe([self = engine::Ref<PerfomanceTesterButton>(this)] {
      if (PerfomanceTesterButton* b = self.get()) b->OnButtonClicked();
    });
  }
  // Init calls the predicate itself, so it must not be empty: calling an empty std::function
  // throws.
  ChangeColor(predicate());
}

void PerfomanceTesterButton::OnButtonClicked() {
  const bool enabled = !predicate();
  execute(enabled);
  ChangeColor(enabled);
}

void PerfomanceTesterButton::ChangeColor(bool enabled) {
  engine::Image* image = button ? button->GetComponent<engine::Image>() : nullptr;
  if (image) image->SetColor(enabled ? kOnColor : kOffColor);
}

void PerfomanceTesterButton::Fields(engine::FieldVisitor& f) {
  f("text", text);
  f("button", button);
}

}  // namespace Vellum::DeveloperUtilities
