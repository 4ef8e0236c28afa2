#pragma once
// Rigidbody: puts its object under physics. Dynamic bodies are moved by the simulation (gravity,
// contacts, joints, impulses) and their transform follows after every step; kinematic bodies are
// moved by the game, through MovePosition/MoveRotation (which push dynamic bodies on the way) or by
// writing the transform (a teleport).
//
// The solid colliders on the body's own object form its shape; without one it still has mass and
// can hang on joints. Its centre of mass is the object's origin.
//
// When it happens: MovePosition, MoveRotation and AddForce take effect in the next physics step,
// which is early in the next frame (see Component.h). Velocity reads and writes act at once.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

namespace physics_internal {
struct BodyRecord;
}

enum class ForceMode {
  Force,           ///< mass × length / s², spread over the next step
  Acceleration,    ///< length / s², spread over the next step, mass ignored
  Impulse,         ///< mass × length / s, at once
  VelocityChange,  ///< length / s, at once, mass ignored
};

class Rigidbody final : public Component {
 public:
  ~Rigidbody() override;

  /// Kilograms; values ≤ 0 are refused with a warning.
  float mass() const { return mass_; }
  void SetMass(float mass);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  /// Linear and angular drag, 1/s: velocity shrinks by e^(-drag) per second.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);

  /// World units per second.
  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  /// Radians per second about each world axis.
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(const glm::vec3& velocity);

  /// Pushes a dynamic body through its centre of mass; ignored for kinematic bodies.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  /// Kinematic: moves there during the next step, sweeping (and pushing) on the way.
  /// Dynamic: placed there at the next step, keeping its velocity.
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);

  /// The body's pose in the simulation (before pending moves).
  glm::vec3 position() const;
  glm::quat rotation() const;

  bool IsSleeping() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& f) override;

  // Engine-only.
  physics_internal::BodyRecord* recordInternal = nullptr;

 private:
  void Changed();

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  glm::vec3 velocity_{0.0f};  ///< kept while the body is out of the simulation
  glm::vec3 angularVelocity_{0.0f};
};

}  // namespace engine
