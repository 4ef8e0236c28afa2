#pragma once
// Graphic: the base of every UI element that draws (images, labels) and can be hit by the pointer.
//
// The colour as drawn is color × tint, with the alpha further multiplied by the canvas groups
// above. The tint belongs to selectables (pressed and disabled looks) so that tweens of color
// and button states do not fight.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
 public:
  /// RGBA, 0…1.
  const glm::vec4& color() const { return color_; }
  void SetColor(const glm::vec4& color) { color_ = color; }
  float alpha() const { return color_.a; }
  /// Changes only the colour's alpha.
  void SetAlpha(float alpha) { color_.a = alpha; }

  /// Takes pointer events (and blocks them from what lies behind).
  bool raycastTarget = true;

  const glm::vec4& tint() const { return tint_; }
  void SetTint(const glm::vec4& tint) { tint_ = tint; }
  /// The colour it draws with now.
  glm::vec4 drawColor() const;

  RectTransform& rectTransform() const;
  /// Whether a pointer at the screen point hits this element: a raycast target, active and
  /// enabled, not hidden from the pointer by a canvas group, and the point inside its rectangle.
  bool IsRaycastHit(glm::vec2 screenPoint) const;

  void Awake() override;
  void Fields(FieldVisitor& f) override;

 protected:
  Graphic() = default;

 private:
  glm::vec4 color_{1.0f};
  glm::vec4 tint_{1.0f};
};

}  // namespace engine
