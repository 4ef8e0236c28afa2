#include "game/ropes/RopeScript.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/Tweens.h"

int RopeScript::BonesCount() const { return meshRenderer ? static_cast<int>(meshRenderer->bones.size()) : 0; }

void RopeScript::Awake() {
  const int meshBones = BonesCount();
  if (static_cast<int>(bones.size()) < meshBones) {
    engine::Log::Error("Rope '" + gameObject().name() + "' lists " + std::to_string(bones.size()) +
                           " bones but its mesh has " + std::to_string(meshBones) +
                           "; only the listed bones follow the trail",
                       this);
  }
  boneFollowPoints_.assign(bones.size(), {});
  bonePositions_.assign(bones.size(), glm::vec3(0.0f));
  boneTransforms_.assign(bones.size(), nullptr);
}

void RopeScript::SetMaterial(int materialId) {
  const int count = static_cast<int>(materialData.size());
  const int id = materialId == -1 ? engine::Random::Range(0, count) : materialId;
  if (id < 0 || id >= count || !meshRenderer) {
    if (!materialErrorLogged_) {
      materialErrorLogged_ = true;
      engine::Log::Error("Rope '" + gameObject().name() + "' has no material " + std::to_string(materialId) +
                             " (it has " + std::to_string(count) + "); it keeps material " +
                             std::to_string(materialId_),
                         this);
    }
    return;
  }
  materialId_ = id;
  meshRenderer->material = materialData[static_cast<std::size_t>(id)].Material;
}

std::shared_ptr<engine::Material> RopeScript::GetMaterial() const {
  return meshRenderer ? meshRenderer->material : nullptr;
}

void RopeScript::SetFollowPoint(int index, engine::Transform* point) {
  if (index < 0 || index >= FollowedCount()) return;
  boneFollowPoints_[static_cast<std::size_t>(index)] = point;
}

void RopeScript::LateUpdate() { BonesFollow(); }

namespace {

// The world position of a ring slot's follow point. Rings turn every frame, so the slot and its
// child are stale each time; their position follows from the ring's placement and two local
// placements, without composing (and caching) a matrix for each.
glm::vec3 FollowPosition(const engine::Transform& target) {
  const engine::Transform* slot = target.parent();
  const engine::Transform* ring = slot ? slot->parent() : nullptr;
  if (!ring) return target.position();
  const glm::vec3 inRing =
      slot->localPosition() + slot->localRotation() * (slot->localScale() * target.localPosition());
  return glm::vec3(ring->localToWorldMatrix() * glm::vec4(inRing, 1.0f));
}

}  // namespace

void RopeScript::BonesFollow() {
  const int count = FollowedCount();
  if (count == 0) return;
  // Every frame moves every bone of every rope on screen: the bones share one parent, so its
  // placement is inverted once per rope and each bone is written in its parent's space directly.
  engine::Transform* parent = bones[0] ? bones[0]->parent() : nullptr;
  const glm::mat4 parentToWorld = parent ? parent->localToWorldMatrix() : glm::mat4(1.0f);
  const glm::mat4 worldToParent = glm::affineInverse(parentToWorld);
  const glm::quat parentRotationInverse = parent ? glm::inverse(parent->rotation()) : glm::quat(1, 0, 0, 0);
  for (int i = 0; i < count; ++i) {
    engine::Transform* bone = bones[static_cast<std::size_t>(i)].get();
    boneTransforms_[static_cast<std::size_t>(i)] = bone;
    engine::Transform* target = boneFollowPoints_[static_cast<std::size_t>(i)].get();
    glm::vec3& at = bonePositions_[static_cast<std::size_t>(i)];
    if (!bone) continue;
    const bool shared = bone->parent() == parent;
    if (target) {
      at = FollowPosition(*target);
      if (shared) {
        bone->SetLocalPosition(glm::vec3(worldToParent * glm::vec4(at, 1.0f)));
      } else {
        bone->SetPosition(at);
      }
    } else {
      at = shared ? glm::vec3(parentToWorld * glm::vec4(bone->localPosition(), 1.0f)) : bone->position();
    }
  }
  for (int i = 0; i + 1 < count; ++i) {
    engine::Transform* bone = boneTransforms_[static_cast<std::size_t>(i)];
    glm::quat look;
    if (!bone || !boneTransforms_[static_cast<std::size_t>(i) + 1] ||
        !engine::LookRotation(
            bonePositions_[static_cast<std::size_t>(i) + 1] - bonePositions_[static_cast<std::size_t>(i)],
            glm::vec3(0, 1, 0), look)) {
      continue;
    }
    // The last bone has no next one to turn to: it carries on in its neighbour's direction, as
    // the end of a chain of nested bones would, so the tail end's cap faces out of the rope.
    engine::Transform* last = i + 2 == count ? boneTransforms_[static_cast<std::size_t>(i) + 1] : nullptr;
    for (engine::Transform* turned : {bone, last}) {
      if (!turned) continue;
      if (turned->parent() == parent) {
        turned->SetLocalRotation(parentRotationInverse * look);
      } else {
        turned->SetRotation(look);
      }
    }
  }
}

void RopeScript::BonesScaleUp(bool instant, float delay) {
  if (instant) {
    for (auto& bone : bones) {
      if (bone) bone->SetLocalScale(glm::vec3(1.0f));
    }
    return;
  }
  engine::StartTask(*this, BonesScaleUpTask(boneCreateScaleTime, boneCreateScaleNextBoneTime, delay));
}

engine::Routine RopeScript::BonesScaleUpTask(float scaleUpTime, float scaleNextDelay, float startDelay) {
  if (startDelay > 0.0f) co_await engine::WaitForSeconds{startDelay};
  for (std::size_t i = 0; i < bones.size(); ++i) {
    if (engine::Transform* bone = bones[i].get()) {
      engine::Ref<engine::Transform> settle = bone;
      engine::tween::Scale(*bone, boneScale, scaleUpTime)
          .SetEase(engine::Ease::OutBounce)
          .OnComplete([settle, scaleUpTime] {
            if (engine::Transform* t = settle.get()) {
              engine::tween::Scale(*t, 1.0f, scaleUpTime).SetEase(engine::Ease::OutBounce);
            }
          });
    }
    co_await engine::WaitForSecondsRealtime{scaleNextDelay};
  }
}
