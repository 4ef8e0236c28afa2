/*
 * Enters the concrete unit, movement, camera and label classes in the component registry; the
 * bases Unit and Movement are not entered themselves. Content refers to a type by the string given
 * here, so renaming a class must leave its string unchanged.
 */
#include "game/units/UnitComponents.h"

#include "engine/core/ComponentType.h"
#include "game/units/CameraConstantWidth.h"
#include "game/units/CameraController.h"
#include "game/units/Enemy.h"
#include "game/units/EnemyMovement.h"
#include "game/units/Player.h"
#include "game/units/PlayerMovement.h"
#include "game/units/UnitLevelUI.h"

void RegisterUnitComponents() {
  engine::ComponentRegistry::Register<Player>("Player");
  engine::ComponentRegistry::Register<PlayerMovement>("PlayerMovement");
  engine::ComponentRegistry::Register<CameraController>("CameraController");
  engine::ComponentRegistry::Register<CameraConstantWidth>("CameraConstantWidth");
  engine::ComponentRegistry::Register<Enemy>("Enemy");
  engine::ComponentRegistry::Register<EnemyMovement>("EnemyMovement");
  engine::ComponentRegistry::Register<UnitLevelUI>("UnitLevelUI");
}
