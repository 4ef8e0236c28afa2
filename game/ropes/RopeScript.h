#pragma once
// RopeScript: one coloured strand of a unit's trail. Each bone copies the world position of the
// ring slot it is bound to and turns toward the next bone (the last one carries on in its
// neighbour's direction), so the skinned tube lies along the trail; gaining a rope plays a
// bounce that runs down the bones from the unit end to the tail.

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tasks/Routine.h"
#include "game/core/ImprovedBehaviour.h"
#include "game/ropes/RopeMaterialData.h"

class RopeScript : public ImprovedBehaviour {
 public:
  /// Radius of one rope in world units; neighbouring ring slots lie two radii apart.
  static constexpr float RopeRadius = 0.2f;

  std::vector<engine::Ref<engine::Transform>> bones;  ///< 0 at the unit end
  engine::Ref<engine::SkinnedMeshRenderer> meshRenderer;
  std::vector<RopeMaterialData> materialData;
  float boneCreateScaleTime = 0.5f;          ///< seconds of each half of one bone's bounce
  float boneCreateScaleNextBoneTime = 0.5f;  ///< real seconds between neighbouring bones' starts
  float boneScale = 1.3f;                    ///< peak scale of the bounce

  /// The length of the mesh renderer's bone array (0 without a renderer).
  int BonesCount() const;
  int MaterialId() const { return materialId_; }
  /// -1 picks a random colour. An id with no material behind it is logged once and the rope
  /// keeps what it shows.
  void SetMaterial(int materialId);
  std::shared_ptr<engine::Material> GetMaterial() const;
  /// The bone list itself, not a copy.
  std::vector<engine::Ref<engine::Transform>>& GetBonesTransforms() { return bones; }
  /// Binds bone `index` to follow `point`; an index outside the bones is ignored.
  void SetFollowPoint(int index, engine::Transform* point);
  /// instant: every bone at scale 1 now. Otherwise the bounce wave starts `delay` seconds later.
  void BonesScaleUp(bool instant, float delay);
  /// Out of use and out of sight, kept for the next rope its owner gains: the bounce stopped,
  /// every bone back at the scale it was made with, bound to nothing, the object inactive.
  void PutAway();
  /// In use again after PutAway, as a new copy of its template showing that material would be.
  void TakeOut(int materialId);

  void Awake() override;
  void LateUpdate() override;
  void Fields(engine::FieldVisitor& f) override {
    f("bones", bones);
    f("meshRenderer", meshRenderer);
    f("materialData", materialData);
    f("boneCreateScaleTime", boneCreateScaleTime);
    f("boneCreateScaleNextBoneTime", boneCreateScaleNextBoneTime);
    f("boneScale", boneScale);
  }

 private:
  void BonesFollow();
  engine::Routine BonesScaleUpTask(float scaleUpTime, float scaleNextDelay, float startDelay);
  /// The bones that both lists have: a short bone list only drives the bones it names.
  int FollowedCount() const { return static_cast<int>(boneFollowPoints_.size()); }

  int materialId_ = 0;
  bool materialErrorLogged_ = false;
  std::vector<engine::Ref<engine::Transform>> boneFollowPoints_;
  // One bone's chain to the ring it follows, found afresh every frame; kept between frames to
  // save allocating.
  struct BoneLink {
    engine::Transform* bone = nullptr;
    const engine::Transform* target = nullptr;  ///< the point the bone copies
    const engine::Transform* holder = nullptr;  ///< the target's parent: the ring slot
    const engine::Transform* ring = nullptr;    ///< the slot's parent
    glm::vec3 at{0.0f};                         ///< the target in ring space, then the bone in the world
  };
  std::vector<BoneLink> links_;
  std::vector<glm::vec3> madeScales_;           ///< each bone's scale as the rope was made
  std::vector<const engine::Object*> stopped_;  ///< the bones whose tweens PutAway kills
};
