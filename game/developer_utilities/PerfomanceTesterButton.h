#pragma once
// PerfomanceTesterButton: one switch of the rendering tester: green while its feature is on,
// red while it is off.

#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Vellum::DeveloperUtilities {

class PerfomanceTesterButton : public engine::Component {
 public:
  static constexpr glm::vec4 kOnColor{0.0f, 1.0f, 0.0f, 1.0f};
  static constexpr glm::vec4 kOffColor{1.0f, 0.0f, 0.0f, 1.0f};

  engine::Ref<engine::Text> text;
  engine::Ref<engine::Button> button;

  /// Takes the button of this object and the label among its children.
  void OnValidate() override;
  void Init(const std::string& buttonText, std::function<bool()> predicate, std::function<void(bool)> execute);
  void OnButtonClicked();
  void ChangeColor(bool enabled);

  void Fields(engine::FieldVisitor& f) override;

 private:
  std::function<bool()> predicate;
  std::function<void(bool)> execute;
};

}  // namespace Vellum::DeveloperUtilities
