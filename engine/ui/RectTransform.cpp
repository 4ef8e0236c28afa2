#include "engine/ui/RectTransform.h"

#include <cmath>

#include <glm/mat4x4.hpp>

#include "engine/core/GameObject.h"

namespace engine {

void RectTransform::SetAnchorMin(glm::vec2 anchor) { SetAnchors(anchor, anchorMax_); }
void RectTransform::SetAnchorMax(glm::vec2 anchor) { SetAnchors(anchorMin_, anchor); }

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  anchorMin_ = min;
  anchorMax_ = max;
  ApplyLayout();
  ApplyLayoutToChildren();
}

void RectTransform::SetPivot(glm::vec2 pivot) {
  if (pivot == pivot_) return;
  pivot_ = pivot;
  ApplyLayout();
  ApplyLayoutToChildren();
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
  if (position == anchoredPosition_) return;
  anchoredPosition_ = position;
  ApplyLayout();
}

void RectTransform::SetSizeDelta(glm::vec2 sizeDelta) {
  if (sizeDelta == sizeDelta_) return;
  sizeDelta_ = sizeDelta;
  ApplyLayoutToChildren();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = axis == Axis::Horizontal ? 0 : 1;
  const RectTransform* parent = rectParent();
  const float parentSize = parent ? parent->rect().size()[i] : 0.0f;
  glm::vec2 delta = sizeDelta_;
  delta[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(delta);
}

const RectTransform* RectTransform::rectParent() const { return AsRectTransform(parent()); }

Rect RectTransform::rect() const {
  glm::vec2 size = sizeDelta_;
  // Only stretched elements depend on the parent's size; most are not, and this runs per hit test.
  if (anchorMax_ != anchorMin_) {
    if (const RectTransform* parent = rectParent()) size += parent->rect().size() * (anchorMax_ - anchorMin_);
  }
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorReference() const {
  const RectTransform* parent = rectParent();
  if (!parent) return glm::vec2(0.0f);
  const Rect r = parent->rect();
  const glm::vec2 anchorAtPivot = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return r.min() + r.size() * anchorAtPivot;
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
  const Rect r = rect();
  return {TransformPoint({r.x, r.y, 0.0f}), TransformPoint({r.x, r.y + r.height, 0.0f}),
          TransformPoint({r.x + r.width, r.y + r.height, 0.0f}), TransformPoint({r.x + r.width, r.y, 0.0f})};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 point) const {
  const glm::mat4& m = localToWorldMatrix();
  if (std::abs(glm::determinant(m)) < 1e-12f) return false;
  const glm::mat4 inverse = glm::inverse(m);
  const glm::vec3 origin = glm::vec3(inverse * glm::vec4(point, 0.0f, 1.0f));
  const glm::vec3 direction = glm::vec3(inverse * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
  if (std::abs(direction.z) < 1e-6f) return false;
  const float t = -origin.z / direction.z;
  const glm::vec3 hit = origin + direction * t;
  return rect().Contains({hit.x, hit.y});
}

void RectTransform::SetLocalXY(glm::vec2 xy) {
  const glm::vec3 local = localPosition();
  if (local.x == xy.x && local.y == xy.y) return;
  applying_ = true;
  SetLocalPosition({xy.x, xy.y, local.z});
  applying_ = false;
}

void RectTransform::ApplyLayout() { SetLocalXY(AnchorReference() + anchoredPosition_); }

void RectTransform::ApplyLayoutToChildren() {
  for (Transform* child : children()) {
    RectTransform* rt = AsRectTransform(child);
    if (!rt) continue;
    rt->ApplyLayout();
    // A child's own rectangle changes with ours only when its anchors are apart.
    if (rt->anchorMin_ != rt->anchorMax_) rt->ApplyLayoutToChildren();
  }
}

void RectTransform::OnPlacementChanged() {
  if (applying_) return;
  const ObjectHandle parentHandle = parent() ? parent()->handle() : ObjectHandle{};
  const glm::vec2 reference = AnchorReference();
  const glm::vec2 local(localPosition());
  if (!tracking_) {
    // Taking the place of a plain transform: its placement arrives first, its parent second.
    // Until both are in, keep where the object is.
    tracking_ = true;
    adoptPending_ = true;
    layoutParent_ = parentHandle;
    anchoredPosition_ = local - reference;
    return;
  }
  // Stretched between its anchors, the rectangle takes its size from a new parent, and the
  // children placed by its edges move with them.
  const bool resized = parentHandle != layoutParent_ && anchorMin_ != anchorMax_;
  if (parentHandle != layoutParent_ && !adoptPending_) {
    layoutParent_ = parentHandle;
    ApplyLayout();
    if (resized) ApplyLayoutToChildren();
    return;
  }
  adoptPending_ = false;
  layoutParent_ = parentHandle;
  if (local != reference + anchoredPosition_) anchoredPosition_ = local - reference;
  if (resized) ApplyLayoutToChildren();
}

void RectTransform::OnValidate() {
  // Loaded fields arrive as they are written. Under a rectangle the anchored position places the
  // element; without one it means nothing, so the local position (the only one a world-space
  // canvas' author writes) stands.
  if (rectParent()) {
    ApplyLayout();
  } else {
    anchoredPosition_ = glm::vec2(localPosition());
  }
  layoutParent_ = parent() ? parent()->handle() : ObjectHandle{};
  ApplyLayoutToChildren();
}

void RectTransform::Fields(FieldVisitor& f) {
  Transform::Fields(f);
  f("anchorMin", anchorMin_);
  f("anchorMax", anchorMax_);
  f("pivot", pivot_);
  f("anchoredPosition", anchoredPosition_);
  f("sizeDelta", sizeDelta_);
}

RectTransform& RequireRectTransform(GameObject& object) {
  if (RectTransform* rt = AsRectTransform(&object.transform())) return *rt;
  return object.AddComponent<RectTransform>();
}

}  // namespace engine
