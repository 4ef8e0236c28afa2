#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

float NormalizeDegrees(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  // fmod can round a tiny negative angle up to exactly 360
  return d >= 360.0f ? 0.0f : d;
}

glm::quat AxisAngle(float degrees, const glm::vec3& axis) { return glm::angleAxis(glm::radians(degrees), axis); }

// A point through a placement matrix, whose last row is always 0 0 0 1: three columns' worth of
// work instead of four, summed in the order a full product sums them, to the same bits.
glm::vec3 PlacePoint(const glm::mat4& m, const glm::vec3& p) {
  return (glm::vec3(m[0]) * p.x + glm::vec3(m[1]) * p.y) + (glm::vec3(m[2]) * p.z + glm::vec3(m[3]));
}

}  // namespace

glm::quat EulerToQuat(const glm::vec3& degrees) {
  // Applied z first, then x, then y: q = qy * qx * qz.
  return AxisAngle(degrees.y, {0, 1, 0}) * AxisAngle(degrees.x, {1, 0, 0}) * AxisAngle(degrees.z, {0, 0, 1});
}

bool LookRotation(const glm::vec3& direction, const glm::vec3& worldUp, glm::quat& out) {
  const float flatSquared = direction.x * direction.x + direction.z * direction.z;
  const float lengthSquared = flatSquared + direction.y * direction.y;
  if (lengthSquared < 1e-12f) return false;
  const float length = std::sqrt(lengthSquared);
  const float flat = std::sqrt(flatSquared);
  if (worldUp == glm::vec3(0, 1, 0) && flat >= 1e-6f * length) {
    // With world up the turn is a yaw after a pitch, each from its half-angle: (1 + cos, sin)
    // points at half the angle. Behind, where 1 + cos of the yaw vanishes, (sin, 1 - cos)
    // points there too, up to a sign that turns the whole rotation no differently.
    const float yawC = direction.z >= 0.0f ? flat + direction.z : direction.x;
    const float yawS = direction.z >= 0.0f ? direction.x : flat - direction.z;
    const float pitchC = length + flat;
    const float pitchS = -direction.y;
    const float scale = 1.0f / (std::sqrt(yawC * yawC + yawS * yawS) * std::sqrt(pitchC * pitchC + pitchS * pitchS));
    out = glm::quat(yawC * pitchC * scale, yawC * pitchS * scale, yawS * pitchC * scale, -yawS * pitchS * scale);
    return true;
  }
  const glm::vec3 f = direction / length;
  glm::vec3 up = worldUp;
  if (glm::length(glm::cross(up, f)) < 1e-6f) up = std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
  // Columns of the rotation are the object's right, up and forward axes.
  const glm::vec3 r = glm::normalize(glm::cross(up, f));
  out = glm::quat_cast(glm::mat3(r, glm::cross(f, r), f));
  return true;
}

glm::vec3 QuatToEuler(const glm::quat& q) {
  // With R = Ry * Rx * Rz: r12 = -sin x, r02 = sin y cos x, r22 = cos y cos x,
  // r10 = cos x sin z, r11 = cos x cos z (row, column).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto r = [&m](int row, int col) { return m[col][row]; };  // glm is column-major
  const float sx = std::clamp(-r(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx);
  float y;
  float z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(r(0, 2), r(2, 2));
    z = std::atan2(r(1, 0), r(1, 1));
  } else {
    // Looking straight up or down: roll and yaw turn about the same axis; put it all in yaw.
    y = std::atan2(-r(2, 0), r(0, 0));
    z = 0.0f;
  }
  return {NormalizeDegrees(glm::degrees(x)), NormalizeDegrees(glm::degrees(y)), NormalizeDegrees(glm::degrees(z))};
}

Transform::~Transform() = default;

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& q) {
  localRotation_ = glm::normalize(q);
  MarkDirty(true);
}

glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  MarkDirty(true);
}

void Transform::SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  localPosition_ = p;
  localRotation_ = glm::normalize(q);
  MarkDirty();
}

void Transform::Recompose() const {
  // Translation × rotation × scale, composed directly: bones recompute this every frame. The
  // translation is worked out as position() works it out alone, so both agree to the bit.
  const glm::mat3 r = glm::mat3_cast(localRotation_);
  const glm::vec4 axes[3] = {glm::vec4(r[0] * localScale_.x, 0.0f), glm::vec4(r[1] * localScale_.y, 0.0f),
                             glm::vec4(r[2] * localScale_.z, 0.0f)};
  if (parent_) {
    const glm::mat4& parentToWorld = parent_->localToWorldMatrix();
    for (int i = 0; i < 3; ++i) localToWorld_[i] = parentToWorld * axes[i];
    worldRotation_ = parent_->worldRotation_ * localRotation_;
  } else {
    for (int i = 0; i < 3; ++i) localToWorld_[i] = axes[i];
    worldRotation_ = localRotation_;
  }
  if (!positionKnown_) localToWorld_[3] = ComputePosition();
  dirty_ = false;
  inverseStale_ = true;
  if (parent_) parent_->childrenStale_ = false;
}

glm::vec4 Transform::ComputePosition() const {
  return glm::vec4(parent_ ? PlacePoint(parent_->localToWorldMatrix(), localPosition_) : localPosition_, 1.0f);
}

void Transform::WorkOutPosition() const {
  localToWorld_[3] = ComputePosition();
  positionKnown_ = true;
  if (parent_) parent_->childrenStale_ = false;
}

void Transform::Invert() const {
  worldToLocal_ = glm::affineInverse(localToWorldMatrix());
  inverseStale_ = false;
}

void Transform::SetPosition(const glm::vec3& p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetRotation(const glm::quat& q) {
  // The conjugate undoes a unit rotation; what is left of its length, normalising removes.
  SetLocalRotation(parent_ ? glm::conjugate(parent_->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  // One change, heard of once.
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  localRotation_ = glm::normalize(parent_ ? glm::conjugate(parent_->rotation()) * q : q);
  MarkDirty();
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const { return PlacePoint(localToWorldMatrix(), p); }
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const { return PlacePoint(worldToLocalMatrix(), p); }
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }
glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0.0f));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::quat look;
  if (!LookRotation(target - position(), worldUp, look)) return;
  // A unit turn: stored without normalising it again, as ropes turn every bone each frame.
  localRotation_ = parent_ ? glm::conjugate(parent_->rotation()) * look : look;
  MarkDirty(true);
}

void Transform::Translate(const glm::vec3& offset, bool relativeToSelf) {
  SetPosition(position() + (relativeToSelf ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool inWorldSpace) {
  const glm::quat delta = EulerToQuat(eulerDegrees);
  if (inWorldSpace) {
    SetRotation(delta * rotation());
  } else {
    SetLocalRotation(localRotation_ * delta);
  }
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Error("Transform child index out of range", this);
    return nullptr;
  }
  return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* node = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : node->children_) {
      if (child->name() == part) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    node = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return node == this ? nullptr : const_cast<Transform*>(node);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &other) return true;
  }
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) {
    if (Scene* scene = gameObject().scene()) {
      const auto& roots = scene->rootObjects();
      return static_cast<int>(std::find(roots.begin(), roots.end(), &gameObject()) - roots.begin());
    }
    return 0;
  }
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;  // root order is the scene's and not used for drawing
  auto& siblings = parent_->children_;
  std::erase(siblings, this);
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
  parent_->OnPlacementChanged();
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) {
    Log::Error("Cannot make an object a child of itself or of its own descendant", this);
    return;
  }
  if (parent && parent->gameObject().isTemplate() != gameObject().isTemplate()) {
    Log::Error("Cannot mix template objects and scene objects in one hierarchy", this);
    return;
  }
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();

  SetParentInternal(parent);

  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    auto safeDiv = [](float a, float b) { return std::abs(b) > 1e-9f ? a / b : a; };
    SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                   safeDiv(worldScale.z, parentScale.z)});
  } else {
    MarkDirty();
  }
  GameObject& go = gameObject();
  if (!go.isTemplate()) {
    Scene* scene = parent_ ? parent_->gameObject().scene() : go.scene();
    go.SetSceneInternal(scene);
    if (!parent_ && scene) scene->AddRootInternal(go);
    go.RefreshActiveInternal();
  }
}

void Transform::SetParentInternal(Transform* parent) {
  if (parent_) {
    std::erase(parent_->children_, this);
    parent_->OnPlacementChanged();
  } else if (Scene* scene = gameObject().scene()) {
    scene->RemoveRootInternal(gameObject());
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    parent_->childrenStale_ = false;
    parent_->OnPlacementChanged();
  }
  MarkDirty();
}

void Transform::DetachInternal() {
  if (parent_) {
    std::erase(parent_->children_, this);
    parent_ = nullptr;
  } else if (Scene* scene = gameObject().scene()) {
    scene->RemoveRootInternal(gameObject());
  }
}

void Transform::MarkStale(bool positionStays) {
  // A clean transform has clean ancestors, so below a dirty one everything is dirty already,
  // and none of it knows its world position (that is only worked out under a clean parent).
  const bool wasClean = !dirty_;
  // Before the callback, which may move this transform again.
  positionKnown_ = positionStays && (wasClean || positionKnown_);
  if (wasClean) {
    dirty_ = true;
    if (observer_) observer_->OnTransformChanged(*this);
  }
  // This transform hears of the change before its children do: a UI rectangle re-lays its
  // children out by its new placement before they would read it as a move of their own.
  OnPlacementChanged();
  if (wasClean && !childrenStale_) {
    // A ring of slots turned every frame, or a rope's bones moved with their unit: after the
    // first walk nothing below has changed, so later ones are skipped.
    // Set first: a child's observer that reads it back clears the mark again.
    childrenStale_ = true;
    for (Transform* child : children_) {
      child->MarkDirty();
      if (child->hearsPlacement_) childrenStale_ = false;
    }
  }
}

void Transform::CopyPlacementInternal(const Transform& from) {
  localPosition_ = from.localPosition_;
  localRotation_ = from.localRotation_;
  localScale_ = from.localScale_;
  MarkDirty();
}

void Transform::AdoptHierarchyInternal(Transform& from) {
  observer_ = from.observer_;
  from.observer_ = nullptr;
  CopyPlacementInternal(from);
  parent_ = from.parent_;
  if (parent_) {
    std::replace(parent_->children_.begin(), parent_->children_.end(), &from, this);
    parent_->childrenStale_ = false;
  }
  children_ = std::move(from.children_);
  from.children_.clear();
  from.parent_ = nullptr;
  for (Transform* child : children_) child->parent_ = this;
  MarkDirty();
}

void Transform::Fields(FieldVisitor& f) {
  f("localPosition", localPosition_);
  f("localRotation", localRotation_);
  f("localScale", localScale_);
}

}  // namespace engine
