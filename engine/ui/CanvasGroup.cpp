/*
 * Works out how the groups on an object and above it combine. The three static queries share one
 * upward walk and differ in their callbacks: alpha multiplies over the groups visited, while the
 * two flags end the walk at the first group that refuses.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

/// Calls fn for every enabled group from the object up, until fn returns false or a group
/// ignores its parents.
template <class Fn>
void WalkGroups(const GameObject& object, Fn&& fn) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    bool stop = false;
    for (const auto& c : t->gameObject().components()) {
      const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
      if (!group || !group->enabled()) continue;
      if (!fn(*group)) return;
      // Acted on only after the whole object is done, so other groups on the same object still
      // count.
      stop = stop || group->ignoreParentGroups;
    }
    if (stop) return;
  }
}

}  // namespace

// Clamped on reading too, because Fields hands alpha_ to the visitor without passing through
// SetAlpha.
float CanvasGroup::alpha() const { return std::clamp(alpha_, 0.0f, 1.0f); }
void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

float CanvasGroup::GroupAlpha(const GameObject& object) {
  float product = 1.0f;
  WalkGroups(object, [&](const CanvasGroup& g) {
    product *= g.alpha();
    return true;
  });
  return product;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject& object) {
  bool allowed = true;
  WalkGroups(object, [&](const CanvasGroup& g) {
    // Plain assignment is enough, as the first false ends the walk.
    allowed = g.interactable;
    return allowed;
  });
  return allowed;
}

bool CanvasGroup::GroupsAllowRaycasts(const GameObject& object) {
  bool allowed = true;
  WalkGroups(object, [&](const CanvasGroup& g) {
    allowed = g.blocksRaycasts;
    return allowed;
  });
  return allowed;
}

void CanvasGroup::Fields(FieldVisitor& f) {
  f("alpha", alpha_);
  f("interactable", interactable);
  f("blocksRaycasts", blocksRaycasts);
  f("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace engine
