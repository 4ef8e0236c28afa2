#include "game/ropes/AttachObject.h"

#include <glm/gtc/quaternion.hpp>

void AttachObject::Init(float angle, float height) {
  // The local Euler angles (0, 0, angle): a turn about z alone.
  transform().SetLocalRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0.0f, 0.0f, 1.0f)));
  if (attachTransform) attachTransform->SetLocalPosition({0.0f, height, 0.0f});
}
