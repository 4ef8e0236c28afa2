#include "game/track/InteractableAddRope.h"

#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/units/Unit.h"

void InteractableAddRope::Start() {
  if (ropeVariants.empty()) return;
  for (auto& variant : ropeVariants) {
    if (variant) variant->SetActive(false);
  }
  auto& chosen =
      ropeVariants[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(ropeVariants.size())))];
  if (chosen) chosen->SetActive(true);
}

void InteractableAddRope::Interact(Unit& unit, const glm::vec3& /*position*/) {
  unit.AddRope(materialId);
  transform().SetParent(&unit.transform(), true);
  engine::tween::LocalMove(transform(), glm::vec3(0.0f), despawnTime);
  interactable_ = false;
  Despawn();
}
