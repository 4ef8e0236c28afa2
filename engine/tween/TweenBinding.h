#pragma once
// TweenBinding: how a tween reads and writes the value it animates. Values travel as a
// glm::vec4 (a float uses x, a 2-vector x and y, a colour all four, a rotation a quaternion).
//
// A binding with a target object reads and writes it through two plain functions; the tween
// ends quietly once the object is destroyed and is found by "kill every tween of" it.
// Callables (customRead/customWrite) serve values that are no single object's; they must stay
// valid while the tween runs, or name a target whose lifetime bounds them.

#include <functional>

#include <glm/vec4.hpp>

#include "engine/core/Object.h"

namespace engine {

struct TweenBinding {
  using ReadFn = glm::vec4 (*)(Object& target);
  using WriteFn = void (*)(Object& target, const glm::vec4& value);

  const Object* target = nullptr;
  ReadFn read = nullptr;    ///< used when set, else customRead
  WriteFn write = nullptr;  ///< used when set, else customWrite
  std::function<glm::vec4()> customRead;
  std::function<void(const glm::vec4&)> customWrite;
};

}  // namespace engine
