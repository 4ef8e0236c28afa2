/*
 * Prepares the pickup's colour and look in Start, then on a touch gives the rope and ties the
 * pickup to the unit for its last moments.
 */
#include "game/track/InteractableAddRope.h"

#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/units/Unit.h"

void InteractableAddRope::Start() {
  // Runs before the early return, so a random colour is settled even when there are no variants.
  PaintLooks();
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
  // The target is local zero under the new parent, so the pickup homes in on the unit even while
  // it moves.
  engine::tween::LocalMove(transform(), glm::vec3(0.0f), despawnTime);
  interactable_ = false;
  Despawn();
}

void InteractableAddRope::PaintLooks() {
  if (!ropeColours || ropeColours->materialData.empty()) return;
  const int count = static_cast<int>(ropeColours->materialData.size());
  // Only this line resolves -1; without a colour list it reaches AddRope as it is.
  if (materialId == -1) materialId = engine::Random::Range(0, count);
  if (materialId < 0 || materialId >= count) return;  // the rope logs the bad id when it is given
  const auto& material = ropeColours->materialData[static_cast<std::size_t>(materialId)].Material;
  for (auto& variant : ropeVariants) {
    if (!variant) continue;
    for (auto* renderer : variant->GetComponentsInChildren<engine::Renderer>(true)) renderer->material = material;
  }
}
