/*
 * Simulates particle effects on the CPU and keeps a shared list of the enabled ones. Play resets
 * the emission clock; Update then passes the frame time to Simulate, which ages, moves and removes
 * particles before adding new ones through Emit and Spawn. Emission state is kept apart from the
 * live particles, so Stop leaves them flying and Clear leaves emission running. Colour, size and
 * world position are worked out from a particle's stored state when asked for.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

// A function-local static is built on first use, so it does not depend on initialization order
// between source files. The pointers do not own the systems; OnDisable and the destructor take
// them out.
std::vector<ParticleSystem*>& Enabled() {
  static std::vector<ParticleSystem*> list;
  return list;
}

// Walks depth first, each child before its own children. The systems on t's own object are left
// out.
void CollectSystems(const Transform& t, std::vector<ParticleSystem*>& out) {
  for (Transform* child : t.children()) {
    for (ParticleSystem* p : child->gameObject().GetComponents<ParticleSystem>()) out.push_back(p);
    CollectSystems(*child, out);
  }
}

/// A direction within `degrees` of +y, spread evenly over the cap of the sphere.
glm::vec3 DirectionInCone(float degrees) {
  const float cosMax = std::cos(glm::radians(std::clamp(degrees, 0.0f, 180.0f)));
  // This is the height along +y, despite its name. Equal height bands of a sphere have equal area,
  // so a uniform height spreads directions evenly, where a uniform angle would crowd them around
  // the axis. For 60 degrees cosMax is 0.5 and the height falls in 0.5 to 1.
  const float z = Random::Range(cosMax, 1.0f);
  const float angle = Random::Range(0.0f, glm::two_pi<float>());
  // Rounding could push 1 - z * z just below zero, and the root would then be NaN.
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), z, r * std::sin(angle)};
}

}  // namespace

const std::vector<ParticleSystem*>& ParticleSystem::EnabledInternal() { return Enabled(); }

std::vector<ParticleSystem*> ParticleSystem::ChildSystems() const {
  std::vector<ParticleSystem*> out;
  CollectSystems(transform(), out);
  return out;
}

// Restarts the emission clock only: particles still alive from an earlier run stay.
void ParticleSystem::Play(bool withChildren) {
  emitting_ = true;
  played_ = true;
  playTime_ = 0.0f;
  emitCarry_ = 0.0f;
  nextBurst_ = 0;
  // Sorting takes memory; bursts are nearly always listed in order already.
  const auto byTime = [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; };
  // Simulate walks the list forward and stops at the first burst not yet due, so an early burst
  // listed after a late one would be held back. The stable sort keeps bursts of equal time in
  // their listed order.
  if (!std::is_sorted(bursts.begin(), bursts.end(), byTime)) std::stable_sort(bursts.begin(), bursts.end(), byTime);
  if (withChildren) {
    // ChildSystems already returns the whole subtree, so passing true here would restart deeper
    // effects repeatedly.
    for (ParticleSystem* child : ChildSystems()) child->Play(false);
  }
}

void ParticleSystem::Stop(bool withChildren) {
  emitting_ = false;
  if (withChildren) {
    for (ParticleSystem* child : ChildSystems()) child->Stop(false);
  }
}

void ParticleSystem::Clear(bool withChildren) {
  particles_.clear();
  if (withChildren) {
    for (ParticleSystem* child : ChildSystems()) child->Clear(false);
  }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (emitting_ || !particles_.empty()) return true;
  if (!withChildren) return false;
  const std::vector<ParticleSystem*> children = ChildSystems();
  return std::any_of(children.begin(), children.end(), [](const ParticleSystem* c) { return c->IsAlive(false); });
}

// Particles beyond maxParticles are dropped, not postponed. A zero or negative count emits
// nothing.
void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) Spawn();
}

// The order of the random draws is part of the result: moving one changes every later value for
// the same random sequence.
void ParticleSystem::Spawn() {
  Particle p;
  const bool local = simulationSpace == ParticleSimulationSpace::Local;
  p.position = local ? glm::vec3(0.0f) : transform().position();
  const glm::vec3 cone = DirectionInCone(spreadAngle);
  const glm::vec3 direction = local ? cone : transform().rotation() * cone;
  p.velocity = direction * Random::Range(startSpeedMin, startSpeedMax);
  // The floor keeps a zero or negative lifetime from reaching the division in life().
  p.lifetime = std::max(Random::Range(startLifetimeMin, startLifetimeMax), 1e-3f);
  p.startSize = Random::Range(startSizeMin, startSizeMax);
  // Effects that do not turn draw nothing more, so their random sequence stays as it was.
  p.rotation =
      startRotationMin == startRotationMax ? startRotationMin : Random::Range(startRotationMin, startRotationMax);
  p.angularVelocity =
      rotationSpeedMin == rotationSpeedMax ? rotationSpeedMin : Random::Range(rotationSpeedMin, rotationSpeedMax);
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0.0f) return;
  // Age first, so a particle spawned this step starts at age 0 where it was emitted.
  // Down is the world's down in either space: a turned emitter aims its cone, not the gravity.
  glm::vec3 down(0.0f, -1.0f, 0.0f);
  // Local velocities are turned by the object when drawn, so gravity is turned the opposite way
  // first. For an object rolled 180 degrees about z, local down is +y.
  if (simulationSpace == ParticleSimulationSpace::Local) down = glm::inverse(transform().rotation()) * down;
  const glm::vec3 fall = down * (kGravity * gravityModifier * seconds);
  // Exponential decay gives the same slowdown however the time is split into frames: with drag 1,
  // about 37% of the speed is left after one second.
  const float slowdown = drag > 0.0f ? std::exp(-drag * seconds) : 1.0f;
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity = (p.velocity + fall) * slowdown;
    p.position += p.velocity * seconds;
    p.rotation += p.angularVelocity * seconds;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (emitting_) {
    // A cycle of zero length would make every step zero, and the loop below would never use up the
    // remaining time.
    const float cycle = std::max(duration, 1e-3f);
    float remaining = seconds;
    while (remaining > 0.0f && emitting_) {
      // Steps are cut at the cycle's end so a long frame wraps correctly. With a looping 1 s cycle
      // at 0.9 and a 0.3 s frame, the steps are 0.1 and then 0.2 in the next cycle.
      const float step = std::min(remaining, cycle - playTime_);
      // A burst timed exactly at the end of a step still belongs to that step; one timed after the
      // cycle's end does not fire.
      const float end = playTime_ + step;
      while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= end) Emit(bursts[nextBurst_++].count);
      // The fraction of a particle is carried over, so low rates survive short frames: 30 per
      // second at 1/60 s adds 0.5 each time and emits one particle every second frame.
      emitCarry_ += rateOverTime * step;
      const int steady = static_cast<int>(emitCarry_);
      emitCarry_ -= static_cast<float>(steady);
      Emit(steady);
      playTime_ = end;
      remaining -= step;
      if (playTime_ >= cycle) {
        if (looping) {
          playTime_ = 0.0f;
          nextBurst_ = 0;
        } else {
          // This also ends the loop, so the rest of the frame emits nothing.
          emitting_ = false;
        }
      }
    }
  }
  // Without played_, an effect still waiting for its first Play would count as finished and be
  // destroyed. IsAlive(true) also waits for the effects of the children.
  if (stopAction == ParticleStopAction::Destroy && played_ && !IsAlive(true) && !gameObject().destroyRequested()) {
    Destroy(gameObject());
  }
}

glm::vec3 ParticleSystem::WorldPositionOf(const Particle& p) const {
  if (simulationSpace == ParticleSimulationSpace::World) return p.position;
  return glm::vec3(transform().localToWorldMatrix() * glm::vec4(p.position, 1.0f));
}

// Simulate removes particles once age reaches lifetime, so the blend factor of a live one stays
// below 1.
glm::vec4 ParticleSystem::ColorOf(const Particle& p) const { return glm::mix(startColor, endColor, p.life()); }

float ParticleSystem::SizeOf(const Particle& p) const {
  // A curve may dip below zero, which must not give a negative size.
  return std::max(0.0f, p.startSize * sizeOverLifetime.Evaluate(p.life()));
}

void ParticleSystem::Start() {
  // In Start, not Awake: content and code set the fields after the component is made.
  if (playOnAwake && !played_) Play(false);  // the children start on their own
}

void ParticleSystem::OnEnable() {
  // The search keeps a system from being listed twice if it is enabled again while already in the
  // list.
  if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
  // Room for as many particles as one cycle can have alive, taken as the effect is placed
  // rather than when a pickup plays it.
  float alive = rateOverTime * std::max(startLifetimeMax, startLifetimeMin) + 1.0f;
  for (const ParticleBurst& burst : bursts) alive += static_cast<float>(std::max(burst.count, 0));
  // Only an estimate: 50 per second living 2 s plus a burst of 10 reserves 111 places, and the
  // vector still grows if more are alive. The inner max keeps the clamp's bounds in order when
  // maxParticles is negative.
  particles_.reserve(static_cast<std::size_t>(std::clamp(alive, 0.0f, static_cast<float>(std::max(maxParticles, 0)))));
}

void ParticleSystem::OnDisable() { std::erase(Enabled(), this); }

ParticleSystem::~ParticleSystem() { std::erase(Enabled(), this); }

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Fields(FieldVisitor& f) {
  f("duration", duration);
  f("looping", looping);
  f("playOnAwake", playOnAwake);
  f("maxParticles", maxParticles);
  f("startLifetimeMin", startLifetimeMin);
  f("startLifetimeMax", startLifetimeMax);
  f("startSpeedMin", startSpeedMin);
  f("startSpeedMax", startSpeedMax);
  f("startSizeMin", startSizeMin);
  f("startSizeMax", startSizeMax);
  f("spreadAngle", spreadAngle);
  f("gravityModifier", gravityModifier);
  f("drag", drag);
  f("startRotationMin", startRotationMin);
  f("startRotationMax", startRotationMax);
  f("rotationSpeedMin", rotationSpeedMin);
  f("rotationSpeedMax", rotationSpeedMax);
  f("simulationSpace", simulationSpace);
  f("rateOverTime", rateOverTime);
  f("bursts", bursts);
  f("startColor", startColor);
  f("endColor", endColor);
  f("sizeOverLifetime", sizeOverLifetime);
  f("additive", additive);
  f("stopAction", stopAction);
}

}  // namespace engine
