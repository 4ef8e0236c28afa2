#include "game/ropes/RopeScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenSystem.h"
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
  links_.assign(bones.size(), {});
  madeScales_.clear();
  for (const auto& bone : bones) madeScales_.push_back(bone ? bone->localScale() : glm::vec3(1.0f));
  stopped_.reserve(bones.size());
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

// A point through a placement matrix, whose last row is always 0 0 0 1.
glm::vec3 PlacePoint(const glm::mat4& m, const glm::vec3& p) {
  return (glm::vec3(m[0]) * p.x + glm::vec3(m[1]) * p.y) + (glm::vec3(m[2]) * p.z + glm::vec3(m[3]));
}

}  // namespace

void RopeScript::BonesFollow() {
  const int count = FollowedCount();
  if (count == 0) return;
  // Every frame moves every bone of every rope on screen, and what slows it is memory, not
  // arithmetic: a bone's slot, the slot's holder and the ring are objects of their own, each
  // found through the one before. So the chain is walked one link at a time for all bones
  // together, letting the loads of different bones overlap, instead of bone after bone.
  for (int i = 0; i < count; ++i) {
    BoneLink& link = links_[static_cast<std::size_t>(i)];
    link.bone = bones[static_cast<std::size_t>(i)].get();
    link.target = boneFollowPoints_[static_cast<std::size_t>(i)].get();
  }
  for (BoneLink& link : links_) link.holder = link.target ? link.target->parent() : nullptr;
  for (BoneLink& link : links_) {
    link.ring = link.holder ? link.holder->parent() : nullptr;
    if (link.ring) {
      // The slot's point in ring space: the ring turns every frame, the slots in it do not, so
      // this needs no matrix of the slot or its holder.
      const engine::Transform& holder = *link.holder;
      link.at = holder.localPosition() + holder.localRotation() * (holder.localScale() * link.target->localPosition());
    }
  }
  // The bones share one parent, so its placement is inverted once per rope and each bone is
  // written in its parent's space directly.
  engine::Transform* parent = links_[0].bone ? links_[0].bone->parent() : nullptr;
  const glm::mat4 parentToWorld = parent ? parent->localToWorldMatrix() : glm::mat4(1.0f);
  const glm::mat4 worldToParent = glm::affineInverse(parentToWorld);
  const glm::quat parentRotationInverse = parent ? glm::inverse(parent->rotation()) : glm::quat(1, 0, 0, 0);
  for (BoneLink& link : links_) {
    engine::Transform* bone = link.bone;
    if (!bone) continue;
    if (link.target) {
      link.at = link.ring ? link.ring->TransformPoint(link.at) : link.target->position();
    } else {
      link.at = bone->parent() == parent ? PlacePoint(parentToWorld, bone->localPosition()) : bone->position();
    }
  }
  // Each bone is written once, placed and turned together.
  glm::quat look;
  bool turns = false;
  for (int i = 0; i < count; ++i) {
    const BoneLink& link = links_[static_cast<std::size_t>(i)];
    engine::Transform* bone = link.bone;
    if (!bone) {
      turns = false;
      continue;
    }
    // The last bone has no next one to turn to: it carries on in its neighbour's direction, as
    // the end of a chain of nested bones would, so the tail end's cap faces out of the rope.
    if (i + 1 < count) {
      const BoneLink& next = links_[static_cast<std::size_t>(i) + 1];
      turns = next.bone && engine::LookRotation(next.at - link.at, glm::vec3(0, 1, 0), look);
    }
    if (bone->parent() == parent) {
      const glm::vec3 local = PlacePoint(worldToParent, link.at);
      if (link.target && turns) {
        bone->SetLocalPositionAndRotation(local, parentRotationInverse * look);
      } else if (link.target) {
        bone->SetLocalPosition(local);
      } else if (turns) {
        bone->SetLocalRotation(parentRotationInverse * look);
      }
    } else {
      if (link.target) bone->SetPosition(link.at);
      if (turns) bone->SetRotation(look);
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

void RopeScript::PutAway() {
  // Inactive first: that ends the bounce task, so no bone starts another tween.
  gameObject().SetActive(false);
  stopped_.clear();
  for (const auto& bone : bones) stopped_.push_back(bone.get());
  if (auto* tweens = engine::World::current().GetSystem<engine::TweenSystem>()) tweens->KillTweensOf(stopped_);
  for (std::size_t i = 0; i < bones.size(); ++i) {
    if (engine::Transform* bone = bones[i].get()) bone->SetLocalScale(madeScales_[i]);
  }
  std::fill(boneFollowPoints_.begin(), boneFollowPoints_.end(), nullptr);
}

void RopeScript::TakeOut(int materialId) {
  gameObject().SetActive(true);
  SetMaterial(materialId);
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
