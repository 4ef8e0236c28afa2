#pragma once
// RotateDirection: the axis a RotatingObject turns about.

#include <vector>

#include "engine/core/Field.h"

enum class RotateDirection { x = 0, y = 1, z = 2 };

template <>
struct engine::EnumNames<RotateDirection> {
  static std::vector<EnumName> Get() { return {{"x", 0}, {"y", 1}, {"z", 2}}; }
};
