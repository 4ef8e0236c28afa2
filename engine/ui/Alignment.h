#pragma once
// Alignment: where content sits in a rectangle (text in its label, children in a layout group).

#include <glm/vec2.hpp>

#include "engine/core/Field.h"

namespace engine {

enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// Names for content files.
template <>
struct EnumNames<Alignment> {
  static std::vector<EnumName> Get() {
    return {{"TopLeft", 0}, {"Top", 1},        {"TopRight", 2}, {"Left", 3},       {"Center", 4},
            {"Right", 5},   {"BottomLeft", 6}, {"Bottom", 7},   {"BottomRight", 8}};
  }
};

/// The alignment as fractions of the free space: x from the left (0, 0.5, 1), y from the top.
inline glm::vec2 AlignmentFraction(Alignment a) {
  const int i = static_cast<int>(a);
  const int column = i % 3;
  const int row = i / 3;
  return {static_cast<float>(column) * 0.5f, static_cast<float>(row) * 0.5f};
}

}  // namespace engine
