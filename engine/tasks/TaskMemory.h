#pragma once
// TaskMemory: where timed tasks keep their coroutine frames and bookkeeping. Tasks come and go
// with every pickup, hit and effect, so freed blocks are kept by size and handed out again: in
// a warm game, starting and ending tasks takes nothing from the heap. Blocks are kept per thread.

#include <cstddef>

namespace engine::task_memory {

void* Allocate(std::size_t size);
void Free(void* block, std::size_t size) noexcept;

/// A standard allocator over the blocks above, for the scheduler's records and lists.
template <class T>
struct Allocator {
  using value_type = T;
  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { Free(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const Allocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace engine::task_memory
