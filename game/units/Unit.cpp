/*
 * Keeps the level, the ring radius and the death state consistent. Gains and losses go through
 * SetLevel, which updates level and radius before it tells the listeners; the rope simulation is
 * told afterwards. Losing the last rope or falling too far leads to Die, which stops the movement
 * at once and leaves the removal to a delayed task. A missing movement or rope simulation is
 * tolerated throughout.
 */
#include "game/units/Unit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Instantiate.h"
#include "game/core/TaskTemplate.h"
#include "game/ropes/RopeSimulationBase.h"
#include "game/units/Movement.h"

bool Unit::CanMove() const { return movement && movement->CanMove(); }
bool Unit::Grounded() const { return movement && movement->Grounded(); }
float Unit::GroundedOffset() const { return movement ? movement->GroundedOffset() : 0.0f; }

void Unit::Jump() {
  if (movement) movement->Jump();
}

void Unit::AddRope(int materialId) {
  SetLevel(_level + 1);
  if (IRopeSimulation* ropes = RopeSimulation()) ropes->AddRope(materialId, false);
}

void Unit::TakeDamage(int damage, const glm::vec3& position, bool ropeThrow) {
  if (dead) return;
  if (engine::ParticleSystem* fx = takeDamageFx.get()) {
    // A copy is played, so the effect does not depend on the unit's own object. glm takes w first,
    // making this the identity rotation.
    engine::GameObject& copy = engine::Instantiate(fx->gameObject(), position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (auto* effect = copy.GetComponent<engine::ParticleSystem>()) effect->Play();
  }
  TakeDamage(damage, ropeThrow);
}

void Unit::TakeDamage(int damage, bool ropeThrow) {
  if (dead) return;
  // Damage 5 at level 3 removes 3, and negative damage removes none, so level and ropes drop by
  // the same number.
  const int removed = std::clamp(damage, 0, _level);
  SetLevel(_level - removed);
  if (IRopeSimulation* ropes = RopeSimulation()) ropes->RemoveRopes(removed, ropeThrow);
  if (_level == 0) Die();
}

void Unit::StartDrill() {
  if (movement) movement->DisableMove();
}

void Unit::StopDrill() {
  if (movement) movement->EnableMove();
}

void Unit::FinishWallBreak() { OnFinishWallBreak.Invoke(); }

void Unit::Start() {
  if (!movement) movement = GetComponent<Movement>();
  if (!movement) engine::Log::Error("Unit has no movement; set its 'movement' field", this);
  // Comes before both Init calls, so they can already read the level and Height. Listeners that
  // subscribe later miss this event and must read Level themselves.
  SetLevel(startLevel);
  if (IRopeSimulation* ropes = RopeSimulation()) ropes->Init(*this);
  if (movement) movement->Init(*this);
}

void Unit::Fields(engine::FieldVisitor& f) {
  f("startLevel", startLevel);
  f("maximumLevel", maximumLevel);
  f("dieDelay", dieDelay);
  f("takeDamageFx", takeDamageFx);
  f("movement", movement);
  f("ropeSimulation", ropeSimulation);
}

void Unit::InvokeLevelChanged() { OnLevelChanged.Invoke(_level); }

void Unit::Die() {
  if (dead) return;
  // Set before the wait, so further damage or the fall check cannot schedule a second removal.
  dead = true;
  if (movement) movement->DisableMove();
  TaskTemplate::WaitAndDoTask(*this, dieDelay, [this] { DieActions(); });
}

void Unit::DieActions() {
  OnDie.Invoke();
  engine::Destroy(gameObject());
}

void Unit::CheckDeathY() {
  if (!dead && transform().position().y <= DieYLimit) Die();
}

void Unit::SetLevel(int value) {
  const int v = std::max(value, 0);
  if (v == _level) return;
  _level = v;
  // Written before the event because listeners read Height while handling it.
  height = GetRadius(v);
  InvokeLevelChanged();
}

float Unit::GetRadius(int level) const {
  if (level < 2) return 0.0f;
  if (level == 2) return 0.2f;
  // Neighbouring ropes sit 0.4 apart along the chord of a regular n-gon.
  const int n = std::max(std::min(level, maximumLevel), 2);
  // A chord is 2R sin(pi/n), solved for R: 6 ropes give 0.4 / (2 * 0.5) = 0.4. Above maximumLevel
  // the radius stops growing.
  return 0.4f / (2.0f * std::sin(std::numbers::pi_v<float> / static_cast<float>(n)));
}

IRopeSimulation* Unit::RopeSimulation() {
  IRopeSimulation* ropes = ropeSimulation.get();
  if (!ropes && !ropeSimulationMissingLogged) {
    ropeSimulationMissingLogged = true;
    engine::Log::Warning("Unit has no rope simulation; its ropes are not shown. Set its 'ropeSimulation' field", this);
  }
  return ropes;
}
