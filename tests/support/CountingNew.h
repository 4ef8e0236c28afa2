#pragma once
// CountingNew: replaces every form of operator new and delete in the test program that includes
// it, counting each allocation in gAllocations. Include it from exactly one file of a test
// program of its own: the whole program's memory then comes from malloc and goes back to free,
// whichever form a library uses.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace testing_support {
inline std::atomic<long> gAllocations{0};
}  // namespace testing_support

namespace counting_new_detail {

inline void* Allocate(std::size_t size, std::size_t alignment = 0) {
  ++testing_support::gAllocations;
  if (size == 0) size = 1;
  if (alignment > alignof(std::max_align_t))
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
  return std::malloc(size);
}
inline void* AllocateOrThrow(std::size_t size, std::size_t alignment = 0) {
  if (void* p = Allocate(size, alignment)) return p;
  throw std::bad_alloc();
}

}  // namespace counting_new_detail

void* operator new(std::size_t size) { return counting_new_detail::AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return counting_new_detail::AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return counting_new_detail::Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return counting_new_detail::Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) {
  return counting_new_detail::AllocateOrThrow(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
  return counting_new_detail::AllocateOrThrow(size, static_cast<std::size_t>(a));
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return counting_new_detail::Allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return counting_new_detail::Allocate(size, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
