#pragma once
// CanvasGroup: fades, locks or hides from the pointer a whole subtree of UI elements.
//
// Alpha multiplies down the tree (a group at 0.5 under a group at 0.5 draws at 0.25). A group
// that is not interactable makes every selectable below it ignore the pointer. A group that does
// not block raycasts makes its subtree invisible to pointer events, which then reach whatever is
// behind; a full-screen overlay that does block them keeps the pointer from everything below.
// ignoreParentGroups stops the walk up the tree at this group. Disabled groups have no effect.

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  /// 0…1.
  float alpha() const;
  /// Clamped to 0…1.
  void SetAlpha(float alpha);

  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  /// Product of the alphas of the enabled groups on the object and above it.
  static float GroupAlpha(const GameObject& object);
  /// False when an enabled group on the object or above it is not interactable.
  static bool GroupsAllowInteraction(const GameObject& object);
  /// False when an enabled group on the object or above it does not block raycasts.
  static bool GroupsAllowRaycasts(const GameObject& object);

  void Fields(FieldVisitor& f) override;

 private:
  float alpha_ = 1.0f;
};

}  // namespace engine
