#pragma once
// PlayerMovement: the player's mover. The unit runs along +z at a fixed speed; a horizontal drag
// moves it sideways one-to-one with the drag (a full screen width moves it sideSpeed), never into
// blocking objects at its sides; when something blocks the way ahead it steps aside to the
// nearest free lane by itself; a knock-back takes the steering away for a moment.

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "game/units/Movement.h"

class InputSystem;

class PlayerMovement final : public Movement {
 public:
  /// Step of the free-lane search.
  static constexpr float CheckXStep = 0.1f;
  /// Reach of the side rays.
  static constexpr float RaycastCheckSidesDistance = 10.0f;
  /// Clearance kept from blocking objects.
  static constexpr float SideOffset = 0.5f;

  // Configuration.
  float addSpeedPerFinishWall = 0.5f;
  /// Sideways distance per full screen width of drag.
  float sideSpeed = 5.0f;
  /// The unit's x stays within [x, y].
  glm::vec2 xBounds{0.0f, 0.0f};
  float pushLerpValue = 0.8f;
  /// Seconds without steering after a knock-back.
  float noControlTime = 0.4f;
  float raycastCheckForwardDistance = 0.5f;
  /// Layers of objects that block the unit.
  engine::LayerMask checkLayers;
  /// A held steering key (or a full stick) drags this many screen widths per second.
  float keyDragPerSecond = 0.6f;

  /// Speeds up at every finish wall, then the base Init.
  void Init(Unit& owner) override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& f) override;

  /// Forward speed += addSpeedPerFinishWall.
  void FinishWallBreak();
  /// Knock-back by the signed distance x: no steering for noControlTime while the unit is pulled
  /// toward its x plus x, kept inside xBounds.
  void SetPushPosition(float x);

  bool CanControl() const { return canControl; }

 protected:
  void Move() override;

 private:
  /// This frame's sideways drag as a fraction of the screen width: the finger, else keys and stick.
  float SteeringInput();
  /// The scene's input system, looked up again while missing (logged once).
  InputSystem* Finger();
  /// Free distance toward one side, less the clearance; the largest float when nothing is there.
  float CheckSide(const glm::vec3& direction) const;
  /// True when nothing blocks the way ahead of origin.
  bool CheckRaycastForward(const glm::vec3& origin) const;
  /// Offset from the current x to the nearest free lane; -1 when there is none either side.
  float GetNewPositionX(float inputX, float maxDistance) const;
  std::optional<float> TryGetSideOffset(float step, float maxDistance) const;

  bool canControl = true;
  float pushX = 0.0f;
  engine::Ref<InputSystem> inputSystem;
  bool inputSystemMissingLogged = false;
};
