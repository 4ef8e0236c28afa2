/*
 * Works out on demand the colour an element draws with and whether the pointer hits it, combining
 * its own fields with the canvas groups that apply to its object.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

glm::vec4 Graphic::drawColor() const {
  glm::vec4 c = color_ * tint_;
  c.a *= CanvasGroup::GroupAlpha(gameObject());
  return c;
}

RectTransform& Graphic::rectTransform() const { return RequireRectTransform(gameObject()); }

bool Graphic::IsRaycastHit(glm::vec2 screenPoint) const {
  // The plain flag is tested first, so elements that take no raycasts skip the matrix inversion in
  // ContainsScreenPoint.
  return raycastTarget && isActiveAndEnabled() && rectTransform().ContainsScreenPoint(screenPoint) &&
         CanvasGroup::GroupsAllowRaycasts(gameObject());
}

void Graphic::Awake() { RequireRectTransform(gameObject()); }

void Graphic::Fields(FieldVisitor& f) {
  f("color", color_);
  f("raycastTarget", raycastTarget);
}

}  // namespace engine
