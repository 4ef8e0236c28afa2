#pragma once
// RectTransform: the transform of a UI element: a rectangle placed relative to its parent's.
//
// The anchors are two points in the parent's rectangle, as fractions of it (0,0 the lower left,
// 1,1 the upper right). The element's size is the distance between the anchors plus sizeDelta;
// its pivot (a fraction of its own rectangle) sits at anchoredPosition from the anchor point
// (the anchors blended by the pivot). Without a RectTransform parent the anchor point is the
// parent's origin. The rectangle is kept in local space around the pivot; the transform's local
// position follows it, so world positions of elements of a screen-space canvas are pixels.
//
// In content, a RectTransform under another is placed by its anchoredPosition (x and y of
// localPosition are ignored); one without a rectangle above is placed by its localPosition.
//
// Pitfalls: moving the element through the plain Transform API (SetLocalPosition, SetPosition)
// moves anchoredPosition along. Re-parenting keeps anchoredPosition unless the world placement is
// kept (SetParent's default). Add the RectTransform before anything holds a reference to the
// object's transform: it replaces the plain one.

#include <array>
#include <typeinfo>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform final : public Transform {
 public:
  RectTransform() : Transform(true) {}

  enum class Axis { Horizontal, Vertical };

  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  void SetAnchorMin(glm::vec2 anchor);
  void SetAnchorMax(glm::vec2 anchor);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  glm::vec2 pivot() const { return pivot_; }
  /// Keeps anchoredPosition: the rectangle moves around the pivot point.
  void SetPivot(glm::vec2 pivot);
  glm::vec2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(glm::vec2 position);
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(glm::vec2 sizeDelta);
  /// Sets the size along one axis without touching the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  /// The rectangle in local space, relative to the pivot.
  Rect rect() const;
  float width() const { return rect().width; }
  float height() const { return rect().height; }
  /// Corners in world space: lower left, upper left, upper right, lower right.
  std::array<glm::vec3, 4> GetWorldCorners() const;
  /// Whether a line along world +z through the point (x, y) meets the rectangle. For elements of
  /// a screen-space canvas the point is a screen position in pixels. False when the element is
  /// flattened to nothing (scale zero) or seen edge-on.
  bool ContainsScreenPoint(glm::vec2 point) const;

  void Fields(FieldVisitor& f) override;
  void OnValidate() override;

 protected:
  void OnPlacementChanged() override;

 private:
  /// The parent's rectangle, when the parent is a RectTransform.
  const RectTransform* rectParent() const;
  glm::vec2 AnchorReference() const;
  void ApplyLayout();
  void ApplyLayoutToChildren();
  void SetLocalXY(glm::vec2 xy);

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 anchoredPosition_{0.0f};
  glm::vec2 sizeDelta_{100.0f};
  // Change tracking, so moves through the plain Transform API can be told from re-parenting.
  ObjectHandle layoutParent_;
  bool tracking_ = false;
  bool adoptPending_ = false;
  bool applying_ = false;
};

/// The transform as a RectTransform, or null when it is a plain one. Cheaper than a dynamic cast,
/// which matters in the per-element walks of hit tests and layout.
inline RectTransform* AsRectTransform(Transform* t) {
  return t && typeid(*t) == typeid(RectTransform) ? static_cast<RectTransform*>(t) : nullptr;
}
inline const RectTransform* AsRectTransform(const Transform* t) {
  return t && typeid(*t) == typeid(RectTransform) ? static_cast<const RectTransform*>(t) : nullptr;
}

/// The object's RectTransform; a plain transform is replaced by one first.
RectTransform& RequireRectTransform(GameObject& object);

}  // namespace engine
