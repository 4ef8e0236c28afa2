// A steady frame of the render system with the null renderer takes no memory from the heap:
// its lists keep their memory from one frame to the next. Counted by replacing operator new in
// this test program, a program of its own so no GL driver shares the replaced operators.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "tests/support/WorldFixture.h"

namespace {

std::atomic<long> gAllocations{0};

// Every form of new and delete is replaced, so that memory always comes from malloc and goes
// back to free whichever form a library uses.
void* Allocate(std::size_t size, std::size_t alignment = 0) {
  ++gAllocations;
  if (size == 0) size = 1;
  if (alignment > alignof(std::max_align_t))
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
  return std::malloc(size);
}
void* AllocateOrThrow(std::size_t size, std::size_t alignment = 0) {
  if (void* p = Allocate(size, alignment)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateOrThrow(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) {
  return AllocateOrThrow(size, static_cast<std::size_t>(a));
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Allocate(size, static_cast<std::size_t>(a));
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

namespace {

using engine::GameObject;

class RenderAllocationTest : public testing_support::WorldFixture {};

TEST_F(RenderAllocationTest, ASteadyFrameTakesNoHeapMemory) {
  auto& render = world.AddSystem<engine::RenderSystem>(world);
  for (float depth : {1.0f, 0.0f, 2.0f}) GameObject::Create("camera").AddComponent<engine::Camera>().depth = depth;
  for (float intensity : {0.5f, 2.0f}) GameObject::Create("light").AddComponent<engine::Light>().intensity = intensity;
  for (int i = 0; i < 20; ++i) GameObject::Create("mesh").AddComponent<engine::MeshRenderer>();
  for (int order : {3, 1}) GameObject::Create("canvas").AddComponent<engine::Canvas>().sortingOrder = order;
  Step(3);

  const long before = gAllocations.load();
  for (int i = 0; i < 10; ++i) render.Render();
  EXPECT_EQ(gAllocations.load() - before, 0);
  EXPECT_EQ(render.CollectFrame().cameras.size(), 3u) << "the frame really holds the scene";
  EXPECT_EQ(render.CollectFrame().canvases.size(), 2u);
}

}  // namespace
