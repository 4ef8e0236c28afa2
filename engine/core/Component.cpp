/*
 * Answers a component's queries through its game object and turns changes of the enabled flag into
 * OnEnable and OnDisable calls.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() {
  if (gameObject_) gameObject_->world().ForgetComponentInternal(*this);
}

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name(); }

bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled || type_->isTransform) return;
  enabled_ = enabled;
  GameObject& go = *gameObject_;
  // The flag is stored by now, but no hook may run for a template, an inactive object or before
  // Awake.
  if (go.isTemplate() || !go.activeInHierarchy() || !awakeCalledInternal) return;
  World& world = go.world();
  if (enabled && !enableCalledInternal) {
    enableCalledInternal = true;
    OnEnable();
    // OnEnable may itself have called SetEnabled(false), which clears the flag and runs OnDisable;
    // the world must not then list the component as enabled.
    if (enableCalledInternal) world.ComponentEnabledInternal(*this);
  } else if (!enabled && enableCalledInternal) {
    enableCalledInternal = false;
    world.ComponentDisabledInternal(*this);
    OnDisable();
  }
}

}  // namespace engine
