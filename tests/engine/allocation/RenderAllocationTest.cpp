// A steady frame of the render system with the null renderer takes no memory from the heap:
// its lists keep their memory from one frame to the next. Counted by replacing operator new in
// this test program, a program of its own so no GL driver shares the replaced operators.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "tests/support/CountingNew.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::GameObject;
using testing_support::gAllocations;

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
