// The particle simulation, headless: bursts, steady emission, motion, curves, play and stop
// with children, and one-shot effects that remove their object.

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::ParticleSystem;

// World steps here last 1/60 s, so the tests turn seconds into step counts: 15 steps reach 0.25 s
// and 60 steps one second. Effect hands out a system on a fresh object, and each test adjusts its
// fields before the simulation first advances.
class ParticleSystemTest : public testing_support::WorldFixture {
 protected:
  ParticleSystem& Effect(const std::string& name = "effect", engine::Transform* parent = nullptr) {
    engine::GameObject& go = engine::GameObject::Create(name, parent);
    auto& p = go.AddComponent<ParticleSystem>();
    // Equal bounds take chance out of the lifetime: a particle lives 0.5 s, or 30 steps, unless a
    // test sets other bounds. The exact particle counts depend on that.
    p.startLifetimeMin = p.startLifetimeMax = 0.5f;
    return p;
  }
};

TEST_F(ParticleSystemTest, ABurstAppearsAtItsTimeAndIsGoneAfterItsLifetime) {
  ParticleSystem& p = Effect();
  p.bursts = {{0.0f, 20}, {0.25f, 5}};
  Step();
  EXPECT_EQ(p.particleCount(), 20);
  Step(14);  // 0.25 s
  EXPECT_EQ(p.particleCount(), 25) << "the second burst at 0.25 s";
  // This makes 35 steps in all. The 20 particles born at the start ended at 0.5 s, while the 5
  // born at 0.25 s last until 0.75 s.
  Step(20);  // the first burst is 0.58 s old
  EXPECT_EQ(p.particleCount(), 5);
  Step(20);
  EXPECT_EQ(p.particleCount(), 0);
  EXPECT_TRUE(p.IsAlive()) << "still within its one-second duration";
  // Step 61 is at about 1.02 s, just past the duration. Having no particles is not enough to end
  // an effect, because a later burst could still be due.
  Step(6);
  EXPECT_FALSE(p.IsAlive()) << "past its duration, without particles, it is over";
}

TEST_F(ParticleSystemTest, SteadyEmissionFollowsTheRateOverTheDurationAndLoopsWhenAsked) {
  ParticleSystem& once = Effect("once");
  ParticleSystem& looping = Effect("looping");
  for (ParticleSystem* p : {&once, &looping}) {
    p->rateOverTime = 30.0f;
    // Ten seconds outlast the whole test, so no particle dies and the count equals the number
    // emitted: 30 per second for one second gives 30.
    p->startLifetimeMin = p->startLifetimeMax = 10.0f;
  }
  looping.looping = true;
  Step(60);
  EXPECT_EQ(once.particleCount(), 30);
  Step(60);
  EXPECT_EQ(once.particleCount(), 30) << "no emission after the duration";
  EXPECT_FALSE(once.isEmitting());
  EXPECT_EQ(looping.particleCount(), 60);
  EXPECT_TRUE(looping.isEmitting());

  // With 60 particles alive, another second at this rate would make 90, so the cap must cut
  // emission short after 10 more.
  looping.maxParticles = 70;
  Step(60);
  EXPECT_EQ(looping.particleCount(), 70) << "capped at maxParticles";
}

TEST_F(ParticleSystemTest, ParticlesFlyWithinTheSpreadFallAndChangeOverTheirLife) {
  ParticleSystem& p = Effect();
  p.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));  // up turns to +z
  p.transform().SetPosition({1.0f, 2.0f, 3.0f});
  p.spreadAngle = 20.0f;
  p.startSpeedMin = 2.0f;
  p.startSpeedMax = 4.0f;
  p.gravityModifier = 1.0f;
  p.startLifetimeMin = p.startLifetimeMax = 2.0f;
  p.startColor = {1, 0, 0, 1};
  p.endColor = {0, 0, 1, 0};
  p.sizeOverLifetime = engine::Curve::Linear();
  // Only the explicit Emit may create particles here. Emit works on a system that is not playing,
  // and Simulate advances it without a world step.
  p.playOnAwake = false;
  p.Emit(200);
  for (const engine::Particle& particle : p.particles()) {
    EXPECT_EQ(particle.position, glm::vec3(1.0f, 2.0f, 3.0f));
    const float speed = glm::length(particle.velocity);
    EXPECT_GE(speed, 2.0f - 1e-4f);
    EXPECT_LE(speed, 4.0f + 1e-4f);
    // The dot product of the unit velocity with +z, the turned up axis, is the cosine of the angle
    // off the cone's axis, so the spread is a half angle: up to 20 degrees to any side.
    const float angle = glm::degrees(std::acos(glm::dot(particle.velocity / speed, glm::vec3(0, 0, 1))));
    EXPECT_LE(angle, 20.0f + 1e-2f);
  }
  // This has to be a copy: Simulate changes the stored particles, and a reference would leave
  // nothing to compare the later state with.
  const engine::Particle first = p.particles().front();
  p.Simulate(1.0f);
  const engine::Particle& later = p.particles().front();
  EXPECT_NEAR(later.velocity.y, first.velocity.y - 9.81f, 1e-3f) << "gravity";
  // Gravity acts along y alone, so z still moves at its launch speed, for one second.
  EXPECT_NEAR(later.position.z, first.position.z + first.velocity.z, 1e-3f);
  // One second of a two-second lifetime is 0.5. Colour blends halfway from opaque red to
  // transparent blue, giving 0.5 for red, blue and alpha, and the linear curve halves the start
  // size.
  EXPECT_FLOAT_EQ(later.life(), 0.5f);
  const glm::vec4 halfway = p.ColorOf(later);
  EXPECT_NEAR(halfway.r, 0.5f, 1e-5f);
  EXPECT_NEAR(halfway.b, 0.5f, 1e-5f);
  EXPECT_NEAR(halfway.a, 0.5f, 1e-5f);
  EXPECT_NEAR(p.SizeOf(later), later.startSize * 0.5f, 1e-5f);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
  // Each run reseeds the generator and builds a new effect, so the seed is all that ties the runs
  // together. The lambda returns the particle list by value, which keeps the first result apart
  // from the second.
  auto run = [&] {
    engine::Random::InitState(7);
    ParticleSystem& p = Effect();
    p.spreadAngle = 180.0f;
    p.playOnAwake = false;
    p.Emit(10);
    // Particles start at the emitter's position whatever the seed, so they must move before their
    // positions can reveal differing random directions or speeds.
    p.Simulate(0.1f);
    return p.particles();
  };
  const auto a = run();
  const auto b = run();
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
}

TEST_F(ParticleSystemTest, PlayAndStopReachTheChildEffects) {
  ParticleSystem& parent = Effect("parent");
  ParticleSystem& child = Effect("child", &parent.transform());
  for (ParticleSystem* p : {&parent, &child}) {
    p->playOnAwake = false;
    p->looping = true;
    p->rateOverTime = 60.0f;
  }
  Step(5);
  EXPECT_EQ(child.particleCount(), 0) << "nothing plays before Play";
  parent.Play();
  Step(10);
  EXPECT_TRUE(child.isEmitting());
  EXPECT_GT(child.particleCount(), 0);
  parent.Stop();
  EXPECT_FALSE(parent.isEmitting());
  EXPECT_FALSE(child.isEmitting());
  EXPECT_TRUE(parent.IsAlive()) << "live particles run out after Stop";
  // Particles last 30 steps, so 31 steps outlive even those emitted just before Stop.
  Step(31);
  EXPECT_FALSE(parent.IsAlive());
  EXPECT_FALSE(child.IsAlive());

  // Passing false restricts Play to this one system. IsAlive on the parent also looks at its
  // children, whereas isEmitting reports on the parent alone.
  child.Play(false);
  EXPECT_TRUE(parent.IsAlive()) << "alive while a child is";
  EXPECT_FALSE(parent.isEmitting()) << "Play without children leaves the parent alone";
}

TEST_F(ParticleSystemTest, AOneShotEffectRemovesItsObjectOnceItsLastParticleIsGone) {
  ParticleSystem& parent = Effect("hit");
  ParticleSystem& sparks = Effect("sparks", &parent.transform());
  parent.stopAction = engine::ParticleStopAction::Destroy;
  parent.bursts = {{0.0f, 10}};
  parent.duration = 0.1f;
  sparks.bursts = {{0.0f, 5}};
  sparks.duration = 0.1f;
  sparks.startLifetimeMin = sparks.startLifetimeMax = 1.0f;  // outlives the parent's own
  engine::Ref<engine::GameObject> object = &parent.gameObject();
  // At 0.75 s the parent is past its 0.1 s duration and its particles ended at 0.5 s, but the
  // sparks live until 1 s and hold off the destroy action.
  Step(45);
  EXPECT_TRUE(object) << "the parent's particles are gone, the child's are not";
  // At 65 steps, about 1.08 s, the sparks are gone too. The object is destroyed, so parent and
  // sparks must not be used from here on; the Ref can still be asked because it turns false.
  Step(20);
  EXPECT_FALSE(object) << "destroyed with its children";

  ParticleSystem& idle = Effect("never played");
  idle.playOnAwake = false;
  idle.stopAction = engine::ParticleStopAction::Destroy;
  engine::Ref<engine::GameObject> waiting = &idle.gameObject();
  Step(5);
  EXPECT_TRUE(waiting) << "an effect that never played is not over";
}

}  // namespace

namespace {

// In local space an effect keeps its particles in its own frame: they start at its origin and
// move with it, its turn aims the cone, and they still fall along the world's down.
TEST_F(ParticleSystemTest, LocalParticlesLiveInTheirObjectsFrameButFallAlongTheWorldsDown) {
  ParticleSystem& p = Effect();
  p.simulationSpace = engine::ParticleSimulationSpace::Local;
  p.transform().SetPosition({100.0f, 200.0f, 0.0f});
  p.transform().SetLocalEulerAngles({0.0f, 0.0f, -90.0f});  // its up axis points along +x
  p.spreadAngle = 0.0f;
  p.startSpeedMin = p.startSpeedMax = 10.0f;
  p.startLifetimeMin = p.startLifetimeMax = 5.0f;
  p.gravityModifier = 1.0f;
  p.Emit(1);
  EXPECT_EQ(p.particles()[0].position, glm::vec3(0.0f)) << "at the origin of its own frame";
  // The stored position is local. WorldPositionOf carries it through the object's current
  // transform.
  EXPECT_LT(glm::distance(p.WorldPositionOf(p.particles()[0]), glm::vec3(100.0f, 200.0f, 0.0f)), 1e-4f);

  p.Simulate(1.0f);
  const glm::vec3 world = p.WorldPositionOf(p.particles()[0]);
  EXPECT_NEAR(world.x, 110.0f, 1e-3f) << "launched along the turned up axis";
  // The drop after a single one-second step is the full 9.81, not the 4.905 of continuous free
  // fall: velocity takes up gravity before it moves the particle.
  EXPECT_NEAR(world.y, 200.0f - 9.81f, 1e-3f) << "fell straight down in the world";

  p.transform().SetPosition({0.0f, 0.0f, 0.0f});
  EXPECT_NEAR(p.WorldPositionOf(p.particles()[0]).x, 10.0f, 1e-3f) << "moving the object takes them along";
}

TEST_F(ParticleSystemTest, DragSlowsParticlesAndEachTurnsAtItsOwnSpeed) {
  ParticleSystem& p = Effect();
  p.spreadAngle = 0.0f;
  p.startSpeedMin = p.startSpeedMax = 10.0f;
  p.startLifetimeMin = p.startLifetimeMax = 5.0f;
  // Speed decays as exp(-drag * t), so ln 2 leaves 10 * 0.5 = 5 after one second.
  p.drag = std::log(2.0f);  // half the speed per second
  p.startRotationMin = 10.0f;
  p.startRotationMax = 20.0f;
  p.rotationSpeedMin = 90.0f;
  p.rotationSpeedMax = 180.0f;
  p.Emit(20);
  std::vector<float> startRotation;
  for (const engine::Particle& q : p.particles()) {
    EXPECT_GE(q.rotation, 10.0f);
    EXPECT_LE(q.rotation, 20.0f);
    startRotation.push_back(q.rotation);
  }
  // One second is cut into 100 steps to show that drag does not depend on step size. Subtracting
  // speed * drag * dt each time would end near 4.988, outside the tolerance of 0.01.
  for (int i = 0; i < 100; ++i) p.Simulate(0.01f);
  for (std::size_t i = 0; i < p.particles().size(); ++i) {
    const engine::Particle& q = p.particles()[i];
    EXPECT_NEAR(glm::length(q.velocity), 5.0f, 1e-2f);
    // After exactly one second the angle turned equals the angular velocity. Matching by index
    // holds because lifetimes of 5 s let no particle leave the list.
    EXPECT_NEAR(q.rotation - startRotation[i], q.angularVelocity, 1e-2f);
    EXPECT_GE(q.angularVelocity, 90.0f);
    EXPECT_LE(q.angularVelocity, 180.0f);
  }
}

}  // namespace
