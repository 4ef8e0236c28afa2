/*
 * Compares typed text with a code loaded in Awake and reports the outcome through two events.
 * Start routes the buttons to the click handlers, and both handlers hide the content before
 * invoking their event, so subscribers run after the hiding.
 */
#include "game/developer_utilities/AccessPanel.h"

#include "engine/core/GameObject.h"
#include "game/developer_utilities/DeveloperAccessCode.h"

namespace Vellum::DeveloperUtilities {

void AccessPanel::Awake() { accessCode = LoadDeveloperAccessCode(); }

void AccessPanel::Start() {
  const engine::Ref<AccessPanel> self(this);
  if (loginButton) {
    loginButton->onClick.listeners.Subscribe([self] {
      if (AccessPanel* panel = self.get()) panel->OnLoginButtonClicked();
    });
  }
  if (closeButton) {
    closeButton->onClick.listeners.Subscribe([self] {
      if (AccessPanel* panel = self.get()) panel->OnCloseButtonClicked();
    });
  }
}

void AccessPanel::OnLoginButtonClicked() {
  // The missing code is tested before the comparison, so with none configured even an empty field
  // cannot match. A mismatch leaves the typed text in place.
  if (!accessCode || !passwordInputField || passwordInputField->text() != *accessCode) return;
  passwordInputField->SetText("");  // the code does not stay on screen once it has served
  Hide();
  OnAccessGranted.Invoke();
}

void AccessPanel::OnCloseButtonClicked() {
  Hide();
  OnExit.Invoke();
}

void AccessPanel::Show() {
  if (content) content->gameObject().SetActive(true);
}

void AccessPanel::Hide() {
  if (content) content->gameObject().SetActive(false);
}

void AccessPanel::Fields(engine::FieldVisitor& f) {
  f("content", content);
  f("loginButton", loginButton);
  f("closeButton", closeButton);
  f("passwordInputField", passwordInputField);
}

}  // namespace Vellum::DeveloperUtilities
