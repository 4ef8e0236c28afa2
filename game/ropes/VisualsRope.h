#pragma once
// VisualsRope: the physics copy of a lost rope. It starts in the rope's pose and colour, a little
// higher, and is kicked up and to a random side as a whole, each bone with a slightly different
// push, so it tumbles away. Its template decides when it goes (AutoDestroy); a copy kept by its
// thrower comes back instead, still and in the shape it was made in, to be thrown again.

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/core/IReturnsToPool.h"
#include "game/core/ImprovedBehaviour.h"

class VisualsRope : public ImprovedBehaviour, public IReturnsToPool {
 public:
  /// How far above the lost rope the copy starts.
  static constexpr float StartRise = 0.3f;

  std::vector<engine::Ref<engine::Rigidbody>> bones;  ///< 0 takes the lost rope's tail-end bone
  engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
  float throwForce = 7.0f;
  float trowVectorXLimit = 1.5f;  ///< largest sideways share of the kick, against 1 upward
  float forceRange = 0.1f;        ///< relative spread of the kick per bone

  /// Dresses the copy in `material`, lays its bones onto `bonesTransforms` (reversed: tail end
  /// first) and kicks it from still. Bones beyond the shorter of the two lists are left alone.
  void Init(const std::shared_ptr<engine::Material>& material,
            const std::vector<engine::Ref<engine::Transform>>& bonesTransforms);
  /// After its flight the copy returns to `owner` (while it lives) instead of being destroyed.
  void KeepFor(engine::Component& owner) { owner_ = &owner; }
  /// Inactive, its bones back where the template put them; false when no owner keeps it.
  bool ReturnToPool() override;

  void Fields(engine::FieldVisitor& f) override {
    f("bones", bones);
    f("skinnedMeshRenderer", skinnedMeshRenderer);
    f("throwForce", throwForce);
    f("trowVectorXLimit", trowVectorXLimit);
    f("forceRange", forceRange);
  }

 private:
  struct Placement {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  engine::Ref<engine::Component> owner_;
  std::vector<Placement> madePlacements_;  ///< each bone's local placement as the copy was made
};
