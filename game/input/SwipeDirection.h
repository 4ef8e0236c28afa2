#pragma once
// The eight directions a swipe is classified into, and the screen vectors they are tested against.

#include <cstdint>

#include <glm/vec2.hpp>

enum class SwipeDirection : std::int32_t {
  None = 0,
  Up = 1,
  Down = 2,
  Left = 3,
  Right = 4,
  UpRight = 5,
  UpLeft = 6,
  DownRight = 7,
  DownLeft = 8,
};

/// One press-and-release: where it began and ended (screen pixels) and its direction.
struct SwipeData {
  glm::vec2 StartPosition{0.0f};
  glm::vec2 EndPosition{0.0f};
  SwipeDirection Direction = SwipeDirection::None;
};

/// Screen axes with y up. The diagonals are deliberately not normalised (length √2).
struct GetCardinalDirections {
  static constexpr glm::vec2 Up{0.0f, 1.0f};
  static constexpr glm::vec2 Down{0.0f, -1.0f};
  static constexpr glm::vec2 Right{1.0f, 0.0f};
  static constexpr glm::vec2 Left{-1.0f, 0.0f};
  static constexpr glm::vec2 UpRight{1.0f, 1.0f};
  static constexpr glm::vec2 UpLeft{-1.0f, 1.0f};
  static constexpr glm::vec2 DownRight{1.0f, -1.0f};
  static constexpr glm::vec2 DownLeft{-1.0f, -1.0f};
};
