/*
 * Arranges a group's children by writing their anchors, sizes and positions. Each frame a group
 * with no active group above it walks its whole subtree and calls Rebuild on the groups it meets.
 * Parents go before children, because Rebuild measures the group's own rectangle, which the parent
 * may just have resized. Rows and columns share one routine that picks vector components by axis
 * index.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

void RebuildTree(const GameObject& object) {
  const auto& components = object.components();
  for (std::size_t i = 1; i < components.size(); ++i) {  // 0 is the transform
    if (auto* group = dynamic_cast<LayoutGroup*>(components[i].get()); group && group->enabled()) group->Rebuild();
  }
  for (const Transform* child : object.transform().children()) {
    if (child->gameObject().activeInHierarchy()) RebuildTree(child->gameObject());
  }
}

// Searches all ancestors, not just the parent, since RebuildTree also descends through objects
// that have no group. Without this test nested groups would be laid out again by their own
// LateUpdate.
bool HasGroupAbove(const GameObject& object) {
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
    const auto& components = t->gameObject().components();
    for (std::size_t i = 1; i < components.size(); ++i) {  // 0 is the transform
      const auto* group = dynamic_cast<const LayoutGroup*>(components[i].get());
      if (group && group->isActiveAndEnabled()) return true;
    }
  }
  return false;
}

}  // namespace

void LayoutGroup::Rebuild() {
  RectTransform& self = RequireRectTransform(gameObject());
  std::vector<RectTransform*> items;
  for (Transform* child : self.children()) {
    RectTransform* rt = AsRectTransform(child);
    if (rt && rt->gameObject().activeSelf()) items.push_back(rt);
  }
  if (reverseArrangement) std::reverse(items.begin(), items.end());
  // The code below needs at least one item: size() - 1 would wrap around at zero.
  if (items.empty()) return;

  // Coordinates below run from the group's upper-left inner corner: x to the right, y down.
  const int main = vertical_ ? 1 : 0;
  const int cross = 1 - main;
  const Rect r = self.rect();
  const glm::vec2 available{r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
  const glm::vec2 fraction = AlignmentFraction(childAlignment);
  const bool controlMain = vertical_ ? childControlHeight : childControlWidth;
  const bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
  const bool controlCross = vertical_ ? childControlWidth : childControlHeight;
  const bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;

  std::vector<glm::vec2> sizes;
  float total = spacing * static_cast<float>(items.size() - 1);
  for (const RectTransform* item : items) {
    // The current size is measured, so space a controlled child grew into on an earlier pass now
    // counts as its own.
    sizes.push_back(item->rect().size());
    total += sizes.back()[main];
  }
  // With 150 available, two children of 50 and spacing 10, 40 is free. Shared out, each cell gains
  // 20 and the cells start at 0 and 80; unshared, a fraction of 0.5 starts the stack at 20.
  const float free = available[main] - total;
  // Overflowing children are not shrunk: free is negative then, and a fraction above zero moves
  // the start before the inner edge.
  const bool share = expandMain && free > 0.0f;
  const float extra = share ? free / static_cast<float>(items.size()) : 0.0f;
  float cursor = share ? 0.0f : free * fraction[main];

  for (std::size_t i = 0; i < items.size(); ++i) {
    RectTransform& item = *items[i];
    const float cell = sizes[i][main] + extra;
    glm::vec2 size = sizes[i];
    glm::vec2 corner;  // the child's upper-left corner
    if (controlMain) size[main] = cell;
    corner[main] = cursor + (cell - size[main]) * fraction[main];
    if (controlCross && expandCross) size[cross] = available[cross];
    corner[cross] = (available[cross] - size[cross]) * fraction[cross];
    cursor += cell + spacing;

    const glm::vec2 pivot = item.pivot();
    // Turns the corner, measured with y down, into the pivot's position with y up: size 100 by 40
    // at corner (0, 0) with a centred pivot and no padding gives (50, -20).
    const glm::vec2 fromTopLeft{padding.left + corner.x + pivot.x * size.x,
                                -(padding.top + corner.y + (1.0f - pivot.y) * size.y)};
    // With both anchors on one point the size delta is the child's whole size, and the anchored
    // position counts from the group's upper-left corner.
    item.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    item.SetSizeDelta(size);
    item.SetAnchoredPosition(fromTopLeft);
  }
}

void LayoutGroup::Awake() { RequireRectTransform(gameObject()); }

void LayoutGroup::LateUpdate() {
  if (!HasGroupAbove(gameObject())) RebuildTree(gameObject());
}

void LayoutGroup::Fields(FieldVisitor& f) {
  f("padding", padding);
  f("spacing", spacing);
  f("childAlignment", childAlignment);
  f("childControlWidth", childControlWidth);
  f("childControlHeight", childControlHeight);
  f("childForceExpandWidth", childForceExpandWidth);
  f("childForceExpandHeight", childForceExpandHeight);
  f("reverseArrangement", reverseArrangement);
}

}  // namespace engine
