#pragma once
// ShelfPacker: places rectangles on pages in rows ("shelves"), tallest first, each with a gutter
// of `padding` pixels on every side that the caller fills with the rectangle's edge pixels.
// Positions are multiples of the padding (a power of two), so a mipmap level whose texels are at
// most `padding` pixels wide still samples only the rectangle's own pixels at its edges.

#include <vector>

#include <glm/vec2.hpp>

namespace engine {

struct ShelfPlacement {
  int page = 0;
  glm::ivec2 position{0};  ///< of the rectangle itself (inside its gutter), from the page's lower left
};

struct ShelfPacking {
  std::vector<ShelfPlacement> placements;  ///< one per rectangle, in the order given
  std::vector<glm::ivec2> pageSizes;
};

/// Packs the rectangles onto as few pages of at most maxSide × maxSide pixels as the shelves
/// allow, then on the least area. A rectangle too big for a page with its gutter gets a page of
/// exactly its size to itself. Empty rectangles take no room; their placements mean nothing.
ShelfPacking PackShelves(const std::vector<glm::ivec2>& sizes, int maxSide, int padding);

}  // namespace engine
