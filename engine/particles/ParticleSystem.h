#pragma once
// ParticleSystem: a particle effect (hits, despawns, drills, the win burst). It emits bursts at
// set times and a steady rate over its duration; each particle flies from the object's position
// at its start speed within a cone of `spreadAngle` degrees around the object's up axis, falls
// with gravity and fades and shrinks by its curves until its lifetime is over. Particles live in
// world space by default: moving the object does not drag them along. In local space they live
// in the object's own frame (emitted at its origin, still falling along the world's down), which
// is what an effect on a UI canvas wants: its units are then the canvas's reference units,
// whatever the screen size (see CanvasParticles).
//
// Play and Stop act on the effects of the children too. Stop ends emission; live particles run
// out. With stopAction Destroy the object is destroyed once the effect has stopped emitting and
// its last particle is gone, so a one-shot effect can be spawned and forgotten.
//
// The simulation runs in Update on the scaled frame time, draws its randomness from
// engine::Random and needs no GPU; the renderer draws the particles as camera-facing quads.

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"

namespace engine {

enum class ParticleStopAction { None, Destroy };
enum class ParticleSimulationSpace { World, Local };

template <>
struct EnumNames<ParticleSimulationSpace> {
  static std::vector<EnumName> Get() { return {{"World", 0}, {"Local", 1}}; }
};

template <>
struct EnumNames<ParticleStopAction> {
  static std::vector<EnumName> Get() { return {{"None", 0}, {"Destroy", 1}}; }
};

struct ParticleBurst {
  float time = 0.0f;  ///< seconds after Play
  int count = 10;

  void Fields(FieldVisitor& f) {
    f("time", time);
    f("count", count);
  }
};

struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float startSize = 1.0f;
  float rotation = 0.0f;         ///< degrees about the view axis
  float angularVelocity = 0.0f;  ///< degrees per second
  /// The share of its life the particle has lived, 0…1.
  float life() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

class ParticleSystem final : public Component {
 public:
  float duration = 1.0f;  ///< seconds of emission per cycle
  bool looping = false;
  bool playOnAwake = true;  ///< starts playing before its first update
  int maxParticles = 500;
  float startLifetimeMin = 1.0f;  ///< seconds
  float startLifetimeMax = 1.0f;
  float startSpeedMin = 5.0f;  ///< units per second
  float startSpeedMax = 5.0f;
  float startSizeMin = 0.2f;  ///< world units
  float startSizeMax = 0.2f;
  /// Degrees between the object's up axis and the widest direction (180: every direction).
  float spreadAngle = 25.0f;
  float gravityModifier = 0.0f;  ///< times 9.81 units/s² downwards
  /// Share of its speed a particle loses per second (air drag), 0 for none.
  float drag = 0.0f;
  float startRotationMin = 0.0f;  ///< degrees
  float startRotationMax = 0.0f;
  float rotationSpeedMin = 0.0f;  ///< degrees per second
  float rotationSpeedMax = 0.0f;
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::World;
  float rateOverTime = 0.0f;  ///< particles per second while emitting
  std::vector<ParticleBurst> bursts;
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};  ///< colour at the end of life (blended from startColor)
  Curve sizeOverLifetime = Curve({{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});  ///< times startSize
  bool additive = false;  ///< glowing particles add their colour instead of covering
  ParticleStopAction stopAction = ParticleStopAction::None;

  /// Starts (or restarts) emission here and in the children's effects.
  void Play(bool withChildren = true);
  /// Ends emission here and in the children's effects; live particles run out.
  void Stop(bool withChildren = true);
  /// Removes every live particle (emission goes on if it was playing).
  void Clear(bool withChildren = true);
  /// Emits count particles now, whether playing or not.
  void Emit(int count);
  /// Emitting, or a looping effect that has not been stopped.
  bool isEmitting() const { return emitting_; }
  /// Emitting or with live particles (here, or in the children when asked).
  bool IsAlive(bool withChildren = true) const;
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  /// Advances the effect by seconds (Update does this with the frame time).
  void Simulate(float seconds);

  /// Where a particle is in world space.
  glm::vec3 WorldPositionOf(const Particle& p) const;
  /// The colour and size of a particle now.
  glm::vec4 ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Fields(FieldVisitor& f) override;
  ~ParticleSystem() override;

  /// Engine-only: the enabled effects on active objects of every world, in the order enabled.
  static const std::vector<ParticleSystem*>& EnabledInternal();

 private:
  std::vector<ParticleSystem*> ChildSystems() const;
  void Spawn();

  std::vector<Particle> particles_;
  float playTime_ = 0.0f;  ///< seconds since Play, within the current cycle
  float emitCarry_ = 0.0f;
  std::size_t nextBurst_ = 0;
  bool emitting_ = false;
  bool played_ = false;
};

}  // namespace engine
