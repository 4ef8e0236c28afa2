#include "game/ropes/VisualsRope.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/ConfigurableJoint.h"

bool VisualsRope::ReturnToPool() {
  if (!owner_) return false;
  // Out of the physics first, then back into shape where nothing simulates it.
  gameObject().SetActive(false);
  for (std::size_t i = 0; i < madePlacements_.size(); ++i) {
    if (engine::Rigidbody* body = bones[i].get()) {
      body->transform().SetLocalPosition(madePlacements_[i].position);
      body->transform().SetLocalRotation(madePlacements_[i].rotation);
    }
  }
  return true;
}

void VisualsRope::Init(const std::shared_ptr<engine::Material>& material,
                       const std::vector<engine::Ref<engine::Transform>>& bonesTransforms) {
  if (madePlacements_.empty()) {
    // The first throw finds the bones as the copy was made: that is the shape it returns to.
    for (const auto& held : bones) {
      const engine::Transform* t = held ? &held->transform() : nullptr;
      madePlacements_.push_back(t ? Placement{t->localPosition(), t->localRotation()} : Placement{});
    }
  }
  if (skinnedMeshRenderer) skinnedMeshRenderer->material = material;
  const float x = engine::Random::Range(-trowVectorXLimit, trowVectorXLimit);
  const glm::vec3 direction = glm::normalize(glm::vec3(x, 1.0f, 0.0f));
  // A copy thrown before still carries the speed it landed with.
  for (const auto& held : bones) {
    if (engine::Rigidbody* body = held.get()) {
      body->SetVelocity(glm::vec3(0.0f));
      body->SetAngularVelocity(glm::vec3(0.0f));
    }
  }
  const std::size_t n = bonesTransforms.size();
  const std::size_t m = std::min(bones.size(), n);
  for (std::size_t i = 0; i < m; ++i) {
    engine::Rigidbody* body = bones[i].get();
    const engine::Transform* source = bonesTransforms[n - 1 - i].get();
    if (!body || !source) continue;
    engine::Transform& bone = body->transform();
    bone.SetPositionAndRotation(source->position() + glm::vec3(0.0f, StartRise, 0.0f), source->rotation());
    // The chain holds the pose it was thrown in, not the one the template was built in.
    if (auto* joint = body->GetComponent<engine::ConfigurableJoint>()) {
      if (engine::Rigidbody* previous = joint->connectedBody()) {
        joint->SetConnectedAnchor(previous->transform().InverseTransformPoint(bone.position()));
      }
    }
    const float factor = engine::Random::Range(1.0f - forceRange, 1.0f + forceRange);
    body->AddForce(direction * throwForce * factor, engine::ForceMode::Impulse);
  }
}
