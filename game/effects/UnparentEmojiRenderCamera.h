#pragma once
// UnparentEmojiRenderCamera: the rig of a camera that films an emoji for a UI panel. When the
// panel shows, the rig leaves the panel for the game controller's object (so it outlives the
// panel's hiding), goes to its world place and switches its camera on; when the panel hides, the
// camera goes off and the rig stays where it is.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/ui/BaseUIBehaviour.h"

class UnparentEmojiRenderCamera : public engine::Component {
 public:
  /// World position of the rig once it has left its panel.
  glm::vec3 offset{0.0f};
  /// The camera object of the rig.
  engine::Ref<engine::Transform> cam;
  /// The panel the rig belongs to: the nearest one on its object or above.
  engine::Ref<Vellum::UI::BaseUIBehaviour> uIBehaviour;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void Fields(engine::FieldVisitor& f) override;

 private:
  void OnPanelShow();
  void OnPanelHide();
};
