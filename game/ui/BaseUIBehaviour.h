#pragma once
// BaseUIBehaviour: the base of every screen panel. A panel owns a content object that holds
// everything visible of it; Show switches it on, HideInstant off. Panels initialise when the game
// controller says the game has started (GameC::OnInitCompleted), not in their own start-up.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Vellum::UI {

class BaseUIBehaviour : public engine::Component {
 public:
  /// Hide at once when Init runs.
  bool hideOnInit = false;
  /// Everything visible of the panel.
  engine::Ref<engine::GameObject> content;
  /// Raised by Show right after the content is switched on.
  engine::Event<> OnShow;
  /// Raised by HideInstant right after the content is switched off.
  engine::Event<> OnHide;

  void OnValidate() override {}
  void Awake() override {}
  /// Subscribes Init (the most derived one) to GameC::OnInitCompleted, for good.
  void Start() override;
  /// Hides at once when hideOnInit is set.
  virtual void Init();
  /// Switches the content on, then raises OnShow.
  virtual void Show();
  /// Here the same as HideInstant; panels that animate hide over time.
  virtual void Hide();
  /// Switches the content off, then raises OnHide.
  virtual void HideInstant();

  void Fields(engine::FieldVisitor& f) override;

 protected:
  /// The content, or null with an error naming the panel (a panel without content is a mistake
  /// in its scene).
  engine::GameObject* ContentOrReport();
};

}  // namespace Vellum::UI
