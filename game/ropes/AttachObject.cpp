#include "game/ropes/AttachObject.h"

void AttachObject::Init(float angle, float height) {
  transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
  if (attachTransform) attachTransform->SetLocalPosition({0.0f, height, 0.0f});
}
