#pragma once
// A stable sort that needs no buffer (std::stable_sort allocates one on every call), for the
// short lists a frame sorts: cameras, lights, canvases.

#include <utility>
#include <vector>

namespace engine {

template <class T, class Less>
void StableSortInPlace(std::vector<T>& items, Less less) {
  for (std::size_t i = 1; i < items.size(); ++i) {
    T item = std::move(items[i]);
    std::size_t j = i;
    for (; j > 0 && less(item, items[j - 1]); --j) items[j] = std::move(items[j - 1]);
    items[j] = std::move(item);
  }
}

}  // namespace engine
