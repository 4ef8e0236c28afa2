#pragma once
// AccessPanel: asks for the developer access code. The right code (exactly, character for
// character) closes the panel and grants access; a wrong one is ignored without a word.

#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace Vellum::DeveloperUtilities {

class AccessPanel : public engine::Component {
 public:
  engine::Ref<engine::Transform> content;
  engine::Ref<engine::Button> loginButton;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::InputField> passwordInputField;
  engine::Event<> OnAccessGranted;
  engine::Event<> OnExit;

  /// Reads the configured code (never from the scene) and wires the buttons.
  void Awake() override;
  void Start() override;
  /// False when no code is configured: then nothing can be granted.
  bool hasAccessCode() const { return accessCode.has_value(); }
  /// Replaces the configured code (tests, tools).
  void SetAccessCode(std::optional<std::string> code) { accessCode = std::move(code); }

  void OnLoginButtonClicked();
  void OnCloseButtonClicked();
  void Show();
  void Hide();

  void Fields(engine::FieldVisitor& f) override;

 private:
  std::optional<std::string> accessCode;
};

}  // namespace Vellum::DeveloperUtilities
