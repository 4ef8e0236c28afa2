/*
 * Builds each frame's step from three parts: a sideways shift, a vertical step from the base's
 * gravity and a constant run forward. The sideways part comes from a knock-back while control is
 * off, otherwise from steering limited by a side ray; an obstacle ahead overrides both. A timed
 * task hands control back after a knock-back. The result is written once, with x held inside the
 * bounds.
 */
#include "game/units/PlayerMovement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "game/core/TaskTemplate.h"
#include "game/input/InputSystem.h"
#include "game/units/Unit.h"

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

// Unlike std::clamp this stays defined when the bounds are reversed: the upper one wins. Equal
// bounds pin x to that value.
float KeepInside(float x, const glm::vec2& bounds) { return std::min(std::max(x, bounds.x), bounds.y); }

}  // namespace

void PlayerMovement::Init(Unit& owner) {
  owner.OnFinishWallBreak.Subscribe(this, &PlayerMovement::FinishWallBreak);
  Movement::Init(owner);
}

void PlayerMovement::OnDestroy() {
  // unit is empty if Init never ran, and then there is no subscription to undo.
  if (unit) unit->OnFinishWallBreak.Unsubscribe(this, &PlayerMovement::FinishWallBreak);
  Movement::OnDestroy();
}

void PlayerMovement::Fields(engine::FieldVisitor& f) {
  Movement::Fields(f);
  f("addSpeedPerFinishWall", addSpeedPerFinishWall);
  f("sideSpeed", sideSpeed);
  f("xBounds", xBounds);
  f("pushLerpValue", pushLerpValue);
  f("noControlTime", noControlTime);
  f("raycastCheckForwardDistance", raycastCheckForwardDistance);
  f("checkLayers", checkLayers);
  f("keyDragPerSecond", keyDragPerSecond);
}

// The gain adds up over walls: with the defaults 5 becomes 5.5, then 6.
void PlayerMovement::FinishWallBreak() { speed += addSpeedPerFinishWall; }

void PlayerMovement::SetPushPosition(float x) {
  // Clamped here as well as in Move, so the pull aims at a point the unit can reach.
  pushX = KeepInside(transform().position().x + x, xBounds);
  canControl = false;
  // A second knock-back starts a second wait; the first one's end already gives control back.
  TaskTemplate::WaitAndDoTask(*this, noControlTime, [this] { canControl = true; });
}

void PlayerMovement::Move() {
  engine::Transform& self = transform();
  const glm::vec3 position = self.position();
  const float forward = speed * engine::Time::deltaTime();
  // Read even while control is off, so the pointer's last position keeps up and steering does not
  // resume with a leap.
  const float inputX = SteeringInput();

  float dx = 0.0f;
  if (!canControl) {
    dx = (pushX - position.x) * std::clamp(pushLerpValue, 0.0f, 1.0f);
  } else if (inputX != 0.0f) {
    // The drag maps straight onto the unit, not scaled by frame time.
    const float free = CheckSide(inputX > 0.0f ? kRight : -kRight);
    dx = inputX * sideSpeed;
    // With a wall 0.9 away free is 0.4, so a drag worth 1.0 is cut to 0.4. With a wall 0.3 away
    // free is -0.2, and the unit is moved back out to its clearance.
    if (std::abs(dx) > free) dx = inputX > 0.0f ? free : -free;
  }
  // This replaces the steering or knock-back shift, while inputX still picks the side that is
  // searched first.
  if (!CheckRaycastForward(position)) dx = GetNewPositionX(inputX, 1.0f);
  const float dy = Gravity();
  self.SetPosition({KeepInside(position.x + dx, xBounds), position.y + dy, position.z + forward});
}

InputSystem* PlayerMovement::Finger() {
  if (!inputSystem) inputSystem = engine::FindObjectOfType<InputSystem>();
  if (!inputSystem && !inputSystemMissingLogged) {
    inputSystemMissingLogged = true;
    engine::Log::Warning("No InputSystem in the loaded scenes: the player steers by keys and gamepad only", this);
  }
  return inputSystem.get();
}

float PlayerMovement::SteeringInput() {
  // Polled every frame: the input system keeps the pointer's previous position between calls.
  InputSystem* input = Finger();
  const float finger = input ? input->GetNormalizedDragInput().x : 0.0f;
  if (engine::Input::GetButton(0) || engine::Input::GetButtonUp(0)) return finger;  // a finger wins

  using engine::Key;
  float held = 0.0f;
  if (engine::Input::GetKey(Key::RightArrow) || engine::Input::GetKey(Key::D)) held += 1.0f;
  if (engine::Input::GetKey(Key::LeftArrow) || engine::Input::GetKey(Key::A)) held -= 1.0f;
  if (held == 0.0f) held = engine::Input::GetGamepadAxis(engine::GamepadAxis::LeftX);
  // A held key is a rate, so unlike a drag it is scaled by frame time: 0.6 over 0.02 s is 0.012
  // screen widths.
  return held * keyDragPerSecond * engine::Time::deltaTime();
}

float PlayerMovement::CheckSide(const glm::vec3& direction) const {
  const auto hit = engine::Physics::Raycast(transform().position(), direction, RaycastCheckSidesDistance, checkLayers);
  if (!hit) return std::numeric_limits<float>::max();
  return hit->distance - SideOffset;
}

bool PlayerMovement::CheckRaycastForward(const glm::vec3& origin) const {
  return !engine::Physics::Raycast(origin + kUp, kForward, raycastCheckForwardDistance, checkLayers);
}

float PlayerMovement::GetNewPositionX(float inputX, float maxDistance) const {
  // Without input the search starts on the right. The first side wins if it has any free lane,
  // even when the other side's is closer.
  const float step = inputX < 0.0f ? -CheckXStep : CheckXStep;
  if (std::optional<float> offset = TryGetSideOffset(step, maxDistance)) return *offset;
  if (std::optional<float> offset = TryGetSideOffset(-step, maxDistance)) return *offset;
  return -1.0f;
}

std::optional<float> PlayerMovement::TryGetSideOffset(float step, float maxDistance) const {
  // Counted steps, so float sums cannot add an eleventh candidate at 1.1.
  const int candidates = static_cast<int>(std::ceil(maxDistance / std::abs(step) - 1e-3f));
  const glm::vec3 position = transform().position();
  for (int i = 1; i <= candidates; ++i) {
    const float s = step * static_cast<float>(i);
    // The ray only clears the unit's centre line, so the clearance is added outward: free at 0.3
    // gives 0.8, free at -0.3 gives -0.8.
    if (CheckRaycastForward(position + kRight * s)) return step > 0.0f ? s + SideOffset : s - SideOffset;
  }
  return std::nullopt;
}
