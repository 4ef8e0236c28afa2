#pragma once
// Replaces every form of operator new and delete with ones that count what they hand out, so a
// test can show that a stretch of frames takes no memory from the heap. Include it in exactly one
// source file of a test program of its own: the replacement holds for the whole program, and no
// GL driver or other library should share it.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace testing_support {

/// Allocations made through operator new since the program started.
inline std::atomic<long> gHeapAllocations{0};

namespace counting_new {

// Memory always comes from malloc and goes back to free whichever form a library uses.
inline void* Allocate(std::size_t size, std::size_t alignment = 0) {
  ++gHeapAllocations;
  if (size == 0) size = 1;
  if (alignment > alignof(std::max_align_t))
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
  return std::malloc(size);
}
inline void* AllocateOrThrow(std::size_t size, std::size_t alignment = 0) {
  if (void* p = Allocate(size, alignment)) return p;
  throw std::bad_alloc();
}

}  // namespace counting_new
}  // namespace testing_support

// The replacements pair malloc with free; GCC cannot see that they are the program's own pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) { return testing_support::counting_new::AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return testing_support::counting_new::AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return testing_support::counting_new::Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return testing_support::counting_new::Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
  return testing_support::counting_new::AllocateOrThrow(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
  return testing_support::counting_new::AllocateOrThrow(size, static_cast<std::size_t>(a));
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return testing_support::counting_new::Allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return testing_support::counting_new::Allocate(size, static_cast<std::size_t>(a));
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
