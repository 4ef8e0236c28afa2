#include "game/ropes/RopeScript.h"

#include <string>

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

void RopeScript::BonesFollow() {
  const int count = FollowedCount();
  for (int i = 0; i < count; ++i) {
    engine::Transform* target = boneFollowPoints_[static_cast<std::size_t>(i)].get();
    engine::Transform* bone = bones[static_cast<std::size_t>(i)].get();
    if (target && bone) bone->SetPosition(target->position());
  }
  for (int i = 0; i + 1 < count; ++i) {
    engine::Transform* bone = bones[static_cast<std::size_t>(i)].get();
    engine::Transform* next = bones[static_cast<std::size_t>(i) + 1].get();
    if (bone && next) bone->LookAt(next->position());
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
