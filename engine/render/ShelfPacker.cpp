/*
 * Packs rectangles into pages by laying them in rows called shelves. PackShelves sorts them
 * tallest first, runs PackAtWidth at growing page widths and keeps the best result. Each placement
 * is written at the rectangle's original index, so the sorted order never reaches the caller.
 */
#include "engine/render/ShelfPacker.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace engine {
namespace {

struct Shelf {
  int y = 0;       ///< bottom of its cells
  int height = 0;  ///< of its cells, gutters included
  int used = 0;    ///< width taken
};

struct Page {
  std::vector<Shelf> shelves;
  int used = 0;  ///< height taken
};

// Needs a positive step, which PackShelves ensures by raising padding to at least 1. With step 2,
// 35 becomes 36 and 34 stays.
int RoundUp(int value, int step) { return (value + step - 1) / step * step; }

/// Packs the rectangles of `order` (tallest first) onto pages `width` wide; nothing when one of
/// them does not fit that width.
std::optional<ShelfPacking> PackAtWidth(const std::vector<glm::ivec2>& sizes, const std::vector<std::size_t>& order,
                                        int width, int maxSide, int padding) {
  ShelfPacking packing;
  packing.placements.resize(sizes.size());
  std::vector<Page> pages;
  std::vector<std::size_t> alone;  // too big for any page
  for (std::size_t i : order) {
    const glm::ivec2 size = sizes[i];
    // Empty rectangles take no space and keep their default placement.
    if (size.x <= 0 || size.y <= 0) continue;
    const glm::ivec2 cell(RoundUp(size.x + 2 * padding, padding), RoundUp(size.y + 2 * padding, padding));
    // The test is on the padded cell: with maxSide 64 and padding 2, a side of 61 becomes 66 and
    // gets a page of its own.
    if (cell.x > maxSide || cell.y > maxSide) {
      alone.push_back(i);
      continue;
    }
    if (cell.x > width) return std::nullopt;
    auto place = [&](std::size_t page, Shelf& shelf) {
      packing.placements[i] = {static_cast<int>(page), {shelf.used + padding, shelf.y + padding}};
      shelf.used += cell.x;
    };
    bool placed = false;
    for (std::size_t p = 0; p < pages.size() && !placed; ++p) {
      for (Shelf& shelf : pages[p].shelves) {
        // First fit over the shelves of all pages, so small late cells can fill gaps left on
        // earlier ones.
        if (shelf.height >= cell.y && shelf.used + cell.x <= width) {
          place(p, shelf);
          placed = true;
          break;
        }
      }
    }
    if (placed) continue;
    // A new shelf goes only on the last page, or on a new page when the height left there is too
    // small.
    if (pages.empty() || pages.back().used + cell.y > maxSide) pages.emplace_back();
    Page& page = pages.back();
    page.shelves.push_back({page.used, cell.y, 0});
    page.used += cell.y;
    place(pages.size() - 1, page.shelves.back());
  }
  for (const Page& page : pages) {
    // A page shrinks to its widest shelf: tried at 256 but filled to 200, it becomes 200 wide.
    const int widest = std::accumulate(page.shelves.begin(), page.shelves.end(), 0,
                                       [](int w, const Shelf& s) { return std::max(w, s.used); });
    packing.pageSizes.push_back({widest, page.used});
  }
  // These pages are numbered after the shared ones, whose indices are already stored in
  // placements.
  for (std::size_t i : alone) {
    packing.placements[i] = {static_cast<int>(packing.pageSizes.size()), {0, 0}};
    packing.pageSizes.push_back(sizes[i]);
  }
  return packing;
}

long long Area(const ShelfPacking& packing) {
  long long area = 0;
  // Widened before multiplying, since the product of two large sides could overflow an int.
  for (glm::ivec2 s : packing.pageSizes) area += static_cast<long long>(s.x) * s.y;
  return area;
}

}  // namespace

ShelfPacking PackShelves(const std::vector<glm::ivec2>& sizes, int maxSide, int padding) {
  padding = std::max(padding, 1);
  std::vector<std::size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Tallest first, then widest, so a shelf's first cell sets a height that later cells fit under.
  // Equal sizes keep their input order, which makes the result repeatable.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return sizes[a].y != sizes[b].y ? sizes[a].y > sizes[b].y : sizes[a].x > sizes[b].x;
  });
  // Pages of every width from narrow to maxSide: the fewest pages, then the least area.
  std::optional<ShelfPacking> best;
  // Widths double and end exactly at maxSide: for 300 they are 64, 128, 256 and 300.
  for (int width = std::min(64, maxSide);; width = std::min(width * 2, maxSide)) {
    std::optional<ShelfPacking> packing = PackAtWidth(sizes, order, width, maxSide, padding);
    if (packing && (!best || packing->pageSizes.size() < best->pageSizes.size() ||
                    (packing->pageSizes.size() == best->pageSizes.size() && Area(*packing) < Area(*best)))) {
      best = std::move(packing);
    }
    if (width >= maxSide) break;
  }
  return std::move(*best);  // the widest pages always take every rectangle
}

}  // namespace engine
