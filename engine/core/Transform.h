#pragma once
// Transform: position, rotation and scale of a game object, and its place in the hierarchy.
//
// World conventions (left-handed): +y up, +z forward, +x right as seen by a camera looking
// along +z. Angles are degrees. Euler angles apply in z, x, y order (roll, then pitch, then
// yaw); a positive angle turns clockwise as seen from the axis' positive end, so +90° about y
// turns +z into +x. Euler angles read back are in [0, 360).
// World values are derived from the parent chain; they are cached and recomputed on change.
// A write only marks the transform (and, the first time, its clean descendants) stale; the
// world matrix, its inverse and the world rotation are recomputed when next read, once for all
// the writes between two reads. A stale transform's world position is worked out on its own
// from the parent's matrix, and a turn or a scale keeps it: a bone placed and then turned to
// its neighbour composes no matrix until something draws it.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

/// Told when a transform's world placement may have changed, so a service that mirrors
/// placements (physics) can sync only what moved. It fires when the transform turns from clean
/// to dirty; a watcher that reads localToWorldMatrix() after each notice sees every change.
class TransformObserver {
 public:
  virtual void OnTransformChanged(Transform& transform) = 0;

 protected:
  ~TransformObserver() = default;
};

class Transform : public Component {
 public:
  Transform() = default;
  ~Transform() override;

  // [SECTION] Local placement (relative to the parent)
  const glm::vec3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& p);
  const glm::quat& localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& q);
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s);
  /// Both at once, one change: what a rope does to each of its bones every frame.
  void SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& q);

  // [SECTION] World placement
  glm::vec3 position() const {
    if (dirty_ && !positionKnown_) WorkOutPosition();
    return glm::vec3(localToWorld_[3]);
  }
  void SetPosition(const glm::vec3& p);
  glm::quat rotation() const {
    if (dirty_) Recompose();
    return worldRotation_;
  }
  void SetRotation(const glm::quat& q);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  /// World scale, ignoring skew from rotated, non-uniformly scaled parents.
  glm::vec3 lossyScale() const;
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

  glm::vec3 forward() const;  ///< +z of the object, in world space
  glm::vec3 right() const;    ///< +x
  glm::vec3 up() const;       ///< +y

  const glm::mat4& localToWorldMatrix() const {
    if (dirty_) Recompose();
    return localToWorld_;
  }
  const glm::mat4& worldToLocalMatrix() const {
    if (dirty_ || inverseStale_) Invert();
    return worldToLocal_;
  }
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const;  ///< rotation only
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const;
  glm::vec3 TransformVector(const glm::vec3& v) const;  ///< rotation and scale

  /// Turns so that forward points at the target and up is as close to worldUp as possible.
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
  void LookAt(const Transform& target, const glm::vec3& worldUp = {0, 1, 0}) { LookAt(target.position(), worldUp); }
  /// Moves by a world-space offset (or local-space when relativeToSelf).
  void Translate(const glm::vec3& offset, bool relativeToSelf = false);
  /// Rotates by Euler angles in local space (or world space when inWorldSpace).
  void Rotate(const glm::vec3& eulerDegrees, bool inWorldSpace = false);

  // [SECTION] Hierarchy
  Transform* parent() const { return parent_; }
  /// Re-parents; with worldPositionStays the world placement is kept, else the local one.
  /// A null parent makes the object a root of its scene. Refuses cycles.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  /// The direct child with that name, or a path "a/b/c"; null when absent.
  Transform* Find(std::string_view path) const;
  Transform& root();
  bool IsChildOf(const Transform& other) const;  ///< true for itself too
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  void Fields(FieldVisitor& f) override;

  // Engine-only.
  void CopyPlacementInternal(const Transform& from);
  void DetachInternal();
  void AdoptHierarchyInternal(Transform& from);  ///< takes over parent and children of from
  /// One observer per transform (null to remove); it must outlive its registration.
  void SetObserverInternal(TransformObserver* observer) { observer_ = observer; }
  TransformObserver* observerInternal() const { return observer_; }

 protected:
  /// For a kind of transform that overrides OnPlacementChanged.
  explicit Transform(bool hearsPlacement) : hearsPlacement_(hearsPlacement) {}
  /// Called after the local placement or the parent changed (RectTransform uses it).
  virtual void OnPlacementChanged() {}

 private:
  /// The placement of this transform and all below it is stale; with positionStays its own
  /// world position (when known) is still right, as after a turn or a scale.
  void MarkDirty(bool positionStays = false) {
    // Writes to a stale bone, the common case, have nothing to tell and nothing to walk.
    if (dirty_ && !hearsPlacement_) {
      positionKnown_ = positionStays && positionKnown_;
      return;
    }
    MarkStale(positionStays);
  }
  void MarkStale(bool positionStays);
  // The slow sides of the reads above, taken once after a change.
  void Recompose() const;
  void Invert() const;
  void WorkOutPosition() const;
  glm::vec4 ComputePosition() const;
  void SetParentInternal(Transform* parent);

  // What every write and most reads touch shares one cache line: ropes write thousands of
  // bones a frame, each one a line fetched from memory, not three.
  alignas(64) glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  mutable bool dirty_ = true;
  mutable bool positionKnown_ = false;  ///< while dirty_, localToWorld_[3] is still right
  mutable bool inverseStale_ = true;
  /// Every child is stale, knows no position and hears nothing of placements: marking this
  /// transform stale has nothing to tell them. Cleared when a child is recomposed, works out
  /// its position or joins.
  mutable bool childrenStale_ = false;
  const bool hearsPlacement_ = false;  ///< OnPlacementChanged is called on every change
  Transform* parent_ = nullptr;
  TransformObserver* observer_ = nullptr;
  std::vector<Transform*> children_;
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  alignas(64) mutable glm::mat4 localToWorld_{1.0f};
  mutable glm::mat4 worldToLocal_{1.0f};
};

/// Euler angles (degrees, z-x-y order as above) to a rotation and back.
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);
/// The rotation whose forward axis points along direction, its up as close to worldUp as it
/// can be: the turn LookAt makes. False, and out untouched, when there is no direction.
bool LookRotation(const glm::vec3& direction, const glm::vec3& worldUp, glm::quat& out);

}  // namespace engine
