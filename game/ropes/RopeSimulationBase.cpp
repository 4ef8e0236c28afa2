/*
 * Builds a unit's trail and keeps its list of ropes. Init makes one point per bone of the rope
 * template, then fills the list; after a change to it SetRopes hands it to the points again, since
 * a rope's slot is its place in the list. Removed ropes are put away and taken out again before
 * new ones are made, and thrown copies are reused once inactive.
 */
#include "game/ropes/RopeSimulationBase.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "game/ropes/RopePoint.h"
#include "game/ropes/RopeScript.h"
#include "game/ropes/VisualsRope.h"
#include "game/units/Unit.h"

void RopeSimulationBase::Fields(engine::FieldVisitor& f) {
  f("holeFiller", holeFiller);
  f("ropeTemplate", ropeTemplate);
  f("visualsRopeTemplate", visualsRopeTemplate);
  f("pointsParent", pointsParent);
  f("ropePointTemplate", ropePointTemplate);
  f("pointsOffset", pointsOffset);
  f("pointsRotationOffset", pointsRotationOffset);
  f("pointsRotationSpeed", pointsRotationSpeed);
  f("pointsWithColliderCount", pointsWithColliderCount);
  f("ropesScaleDelay", ropesScaleDelay);
}

void RopeSimulationBase::Init(Unit& owner) {
  const std::string name = gameObject().name();
  if (!ropeTemplate || !ropePointTemplate) {
    engine::Log::Error("Rope simulation '" + name + "' needs a rope template and a rope point template", this);
    return;
  }
  if (!AcceptsPointKind(*ropePointTemplate)) {
    engine::Log::Error("Rope simulation '" + name + "' cannot move the points of template '" +
                           ropePointTemplate->gameObject().name() + "': they are of another kind",
                       this);
    return;
  }
  // Taken only after both checks, so a refused set-up takes no owner; SetRopesAmount below relies
  // on it.
  unit = &owner;
  engine::Transform* parent = pointsParent ? pointsParent.get() : &transform();
  const int count = ropeTemplate->BonesCount();
  followPoints.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    RopePoint& point = engine::Instantiate(*ropePointTemplate, parent);
    followPoints.emplace_back(&point);
    point.Index = i;
    point.Init(owner, static_cast<float>(i) * pointsRotationOffset, i < pointsWithColliderCount);
    // Point 0 sits on the unit and the rest run back along z: with an offset of 0.5, point 3
    // starts 1.5 behind.
    point.transform().SetPosition(owner.transform().position() -
                                  glm::vec3(0.0f, 0.0f, pointsOffset * static_cast<float>(i)));
  }
  if (holeFiller && !followPoints.empty()) {
    // Hung on the last point with a zeroed local pose, so it moves and turns with the tail end.
    holeFiller->SetParent(&followPoints.back()->transform(), false);
    holeFiller->SetLocalPosition(glm::vec3(0.0f));
    holeFiller->SetLocalEulerAngles(glm::vec3(0.0f));
  }
  spareRopes_.reserve(static_cast<std::size_t>(std::max(owner.MaximumLevel(), 0)));
  SetRopesAmount(owner.Level());
}

void RopeSimulationBase::SetRopesAmount(int amount) {
  ropes.clear();
  // An amount of 7 with a maximum level of 5 gives 5 ropes, each in a random material.
  const int n = std::clamp(amount, 0, std::max(unit->MaximumLevel(), 0));
  ropes.reserve(static_cast<std::size_t>(std::max(unit->MaximumLevel(), 0)));
  for (int i = 0; i < n; ++i) AddOneRope(-1, true);
  SetRopes();
  RopesScaleUp(true);
}

// At the maximum level no rope is added, yet the scale-up still runs on the ropes there are.
void RopeSimulationBase::AddRope(int materialId, bool instant) {
  if (!initialised()) return;
  if (static_cast<int>(ropes.size()) < unit->MaximumLevel()) {
    AddOneRope(materialId, instant);
    SetRopes();
  }
  RopesScaleUp(instant);
}

void RopeSimulationBase::AddOneRope(int materialId, bool /*instant*/) {
  RopeScript* rope = nullptr;
  // Spares destroyed meanwhile read as null and are dropped until a live one turns up or the store
  // is empty.
  while (!rope && !spareRopes_.empty()) {
    rope = spareRopes_.back().get();
    spareRopes_.pop_back();
  }
  if (rope) {
    rope->TakeOut(materialId);
  } else {
    rope = &engine::Instantiate(*ropeTemplate, &transform());
    rope->SetMaterial(materialId);
  }
  ropes.emplace_back(rope);
}

// The unit's level must be lowered before this call: a pick leaves the list only while there are
// more ropes than levels. With 5 ropes, level 3 and count 4, four picks are made, two ropes go and
// 3 stay.
void RopeSimulationBase::RemoveRopes(int count, bool ropeThrow) {
  if (!initialised()) return;
  const int n = std::min(static_cast<int>(ropes.size()), count);
  for (int i = 0; i < n; ++i) {
    const int pick = engine::Random::Range(0, static_cast<int>(ropes.size()));
    RopeScript* rope = ropes[static_cast<std::size_t>(pick)].get();
    // Thrown before PutAway, which resets the bones of the rope that the copy is set up from.
    if (ropeThrow && rope) ThrowCopy(*rope);
    if (unit->Level() < static_cast<int>(ropes.size())) {
      ropes.erase(ropes.begin() + pick);
      // Out of the list and out of sight now, kept for the next rope gained.
      if (rope) {
        rope->PutAway();
        spareRopes_.emplace_back(rope);
      }
    }
  }
  SetRopes();
}

void RopeSimulationBase::ThrowCopy(RopeScript& rope) {
  if (!visualsRopeTemplate) {
    if (!thrownTemplateMissingLogged_) {
      thrownTemplateMissingLogged_ = true;
      engine::Log::Error(
          "Rope simulation '" + gameObject().name() + "' has no thrown-rope template; lost ropes are not thrown", this);
    }
    return;
  }
  const glm::vec3 position = transform().position();
  const glm::quat rotation = transform().rotation();
  VisualsRope* copy = TakeIdleCopy(position, rotation);
  if (!copy) {
    engine::GameObject& made = engine::Instantiate(visualsRopeTemplate->gameObject(), position, rotation);
    copy = made.GetComponent<VisualsRope>();
    if (!copy) return;
    copy->KeepFor(*this);
    thrownCopies_.emplace_back(copy);
  }
  copy->Init(rope.GetMaterial(), rope.GetBonesTransforms());
}

// Inactive counts as idle. The copy is placed before it is switched on, so it does not become
// active at its old spot.
VisualsRope* RopeSimulationBase::TakeIdleCopy(const glm::vec3& position, const glm::quat& rotation) {
  for (auto& kept : thrownCopies_) {
    VisualsRope* copy = kept.get();
    if (!copy || copy->gameObject().activeSelf()) continue;
    copy->transform().SetPositionAndRotation(position, rotation);
    copy->gameObject().SetActive(true);
    return copy;
  }
  // Copies destroyed by others (their scene went) are forgotten.
  std::erase_if(thrownCopies_, [](const engine::Ref<VisualsRope>& kept) { return !kept; });
  return nullptr;
}

// Only idle copies are destroyed with the simulation; those still active are left alone.
void RopeSimulationBase::OnDestroy() {
  for (auto& kept : thrownCopies_) {
    if (VisualsRope* copy = kept.get(); copy && !copy->gameObject().activeSelf()) engine::Destroy(copy->gameObject());
  }
}

// Material of the newest live rope; -1 without one, which SetMaterial takes as a random pick.
int RopeSimulationBase::GetLastRopeMaterial() const {
  for (auto it = ropes.rbegin(); it != ropes.rend(); ++it) {
    if (const RopeScript* rope = it->get()) return rope->MaterialId();
  }
  return -1;
}

void RopeSimulationBase::SetRopes() {
  for (auto& point : followPoints) {
    if (point) point->SetRopesCount(ropes);
  }
  if (holeFiller) {
    // Height 1 with a rope radius of 0.2 gives scale 0.8; a height below the radius gives 0, not a
    // negative scale.
    const float s = std::max(unit->Height() - RopeScript::RopeRadius, 0.0f);
    holeFiller->SetLocalScale({s, s, 1.0f});
  }
}

void RopeSimulationBase::RopesScaleUp(bool instant) {
  // From ten ropes on, those at odd places start ropesScaleDelay later, so neighbours bounce in
  // turn; an instant scale-up ignores the delay.
  const bool ripple = ropes.size() >= 10;
  for (std::size_t i = 0; i < ropes.size(); ++i) {
    if (RopeScript* rope = ropes[i].get()) rope->BonesScaleUp(instant, ripple && i % 2 == 1 ? ropesScaleDelay : 0.0f);
  }
}

void RopeSimulationBase::RotatePoints() {
  if (!initialised() || !unit->CanMove()) return;
  const float angle = pointsRotationSpeed * engine::Time::deltaTime();
  // The points all turn by the same angle, so the twist Init set between neighbours is kept.
  for (auto& point : followPoints) {
    if (point) point->AddRotation(angle);
  }
}
