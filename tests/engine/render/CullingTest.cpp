// What decides whether and how detailed something is drawn: the view frustum, the box of the
// shadow map, the detail level by size on screen.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/LevelOfDetail.h"
#include "engine/render/ShadowProjection.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::Bounds;

class CullingTest : public testing_support::WorldFixture {
 protected:
  // A portrait screen, so the view is narrower than it is high; this decides where its right edge
  // lies in the frustum cases.
  void SetUp() override { engine::Screen::SetResolution(540, 960, false); }

  engine::Camera& MakeCamera(const glm::vec3& position, const glm::vec3& euler) {
    engine::GameObject& go = engine::GameObject::Create("Camera");
    go.transform().SetPosition(position);
    go.transform().SetEulerAngles(euler);
    return go.AddComponent<engine::Camera>();
  }
};

TEST_F(CullingTest, FrustumKeepsBoxesTouchingTheViewAndDropsTheOthers) {
  engine::Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  camera.farClipPlane = 100.0f;
  // Built from projection times view, the frustum is in world space, and so the boxes need no
  // conversion.
  const engine::Frustum frustum(camera.projectionMatrix() * camera.worldToCameraMatrix());
  struct Case {
    const char* name;
    Bounds box;
    bool seen;
  };
  // A box counts as seen as soon as part of it may be in view. The last one has its centre at 105,
  // past the far plane at 100, but its near side comes back to that plane.
  const Case cases[] = {
      {"ahead", {{0, 0, 10}, glm::vec3(1)}, true},
      {"behind", {{0, 0, -10}, glm::vec3(1)}, false},
      {"around the camera", {{0, 0, 0}, glm::vec3(0.5f)}, true},
      {"far right, outside", {{30, 0, 10}, glm::vec3(1)}, false},
      {"straddling the right edge", {{4, 0, 10}, glm::vec3(1.5f)}, true},
      {"beyond the far plane", {{0, 0, 150}, glm::vec3(10)}, false},
      {"reaching in from beyond the far plane", {{0, 0, 105}, glm::vec3(10)}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(frustum.Intersects(c.box), c.seen) << c.name;
}

TEST_F(CullingTest, ShadowBoxHoldsTheViewUpToTheShadowDistance) {
  struct Case {
    glm::vec3 cameraPosition, cameraEuler, lightEuler;
  };
  const Case cases[] = {
      {{0, 9, -14}, {30, 0, 0}, {50, -30, 0}},
      {{5, 2, 3}, {0, 90, 0}, {89, 0, 0}},
      {{-3, 20, -3}, {80, 45, 10}, {20, 160, 0}},
  };
  constexpr float kDistance = 40.0f;
  for (const Case& c : cases) {
    engine::Camera& camera = MakeCamera(c.cameraPosition, c.cameraEuler);
    const engine::ShadowProjection shadow =
        engine::FitDirectionalShadow(camera, engine::EulerToQuat(c.lightEuler), kDistance, 1024, 30.0f);
    EXPECT_GT(shadow.texelSize, 0.0f);
    // Takes the four screen corners at three depths, from the near plane to the full shadow
    // distance. All twelve points must fall within -1..1 on each axis of the shadow map, or part
    // of the visible ground would have no shadow data.
    for (float z : {camera.nearClipPlane, kDistance * 0.5f, kDistance}) {
      for (glm::vec2 s : {glm::vec2(0, 0), glm::vec2(540, 0), glm::vec2(0, 960), glm::vec2(540, 960)}) {
        const glm::vec4 clip = shadow.viewProjection * glm::vec4(camera.ScreenToWorldPoint({s, z}), 1.0f);
        for (int axis = 0; axis < 3; ++axis) {
          EXPECT_LE(std::abs(clip[axis] / clip.w), 1.0f + 1e-4f) << "a corner of the view at depth " << z;
        }
      }
    }
    // Something between the light and the view (30 units towards the light) still casts.
    const glm::vec3 above = camera.transform().position() + camera.transform().forward() * 10.0f -
                            engine::EulerToQuat(c.lightEuler) * glm::vec3(0, 0, 25.0f);
    // The point sits 25 units against the light from a spot 10 units ahead of the camera. That is
    // less than the 30 units passed to the fit, so it must not be cut off at the side facing the
    // light.
    const glm::vec4 clip = shadow.viewProjection * glm::vec4(above, 1.0f);
    EXPECT_GE(clip.z / clip.w, -1.0f);
    camera.gameObject().SetActive(false);
  }
}

TEST_F(CullingTest, ShadowBoxMovesInWholeTexelsAsTheCameraMoves) {
  engine::Camera& camera = MakeCamera({0, 9, -14}, {30, 0, 0});
  const glm::quat light = engine::EulerToQuat({50, -30, 0});
  const engine::ShadowProjection a = engine::FitDirectionalShadow(camera, light, 40.0f, 1024, 30.0f);
  // A small uneven step, so that a box that simply followed the camera would shift by a fraction
  // of a texel.
  camera.transform().Translate({0.123f, 0.0f, 0.456f});
  const engine::ShadowProjection b = engine::FitDirectionalShadow(camera, light, 40.0f, 1024, 30.0f);
  // The shift can be counted in texels just when both maps have the same texel size, hence the
  // assertion before going on.
  ASSERT_FLOAT_EQ(a.texelSize, b.texelSize);
  // A fixed world point moves across the map by a whole number of texels (so edges keep still).
  const glm::vec4 pa = a.viewProjection * glm::vec4(1, 0, 5, 1);
  const glm::vec4 pb = b.viewProjection * glm::vec4(1, 0, 5, 1);
  for (int axis = 0; axis < 2; ++axis) {
    // The map's 1024 texels span -1..1, so one unit is 512 texels: a shift of 0.00390625 would be
    // exactly 2.
    const float texels = (pb[axis] - pa[axis]) * 1024.0f * 0.5f;
    EXPECT_NEAR(texels, std::round(texels), 1e-2f);
  }
}

TEST_F(CullingTest, SmallerOnScreenMeansCoarserDetail) {
  engine::Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  const Bounds box{{0, 0, 10}, glm::vec3(1)};
  const float near = engine::ScreenShare(camera, box);
  // The same box at 40 units instead of 10: the share falls with the distance, and 10 / 40 gives
  // the quarter expected below.
  const float far = engine::ScreenShare(camera, {{0, 0, 40}, glm::vec3(1)});
  EXPECT_NEAR(far, near / 4.0f, 1e-4f) << "a quarter of the size at four times the distance";
  // The box is so close that it surrounds the camera; its share must then exceed the full screen,
  // so that it never gets a coarser level.
  EXPECT_GT(engine::ScreenShare(camera, {{0, 0, 0.5f}, glm::vec3(1)}), 1.0f) << "the camera inside the box";

  // Thresholds run from large to small, and the level is the number of them that the share falls
  // below. 0.25 still meets the first one and gives 0, 0.2 misses one and gives 1, 0.05 misses
  // both and gives 2. Two thresholds thus serve three levels.
  const std::vector<float> sizes{0.25f, 0.1f};
  EXPECT_EQ(engine::SelectDetailLevel(0.3f, sizes), 0);
  EXPECT_EQ(engine::SelectDetailLevel(0.25f, sizes), 0);
  EXPECT_EQ(engine::SelectDetailLevel(0.2f, sizes), 1);
  EXPECT_EQ(engine::SelectDetailLevel(0.05f, sizes), 2);
  EXPECT_EQ(engine::SelectDetailLevel(0.05f, {}), 0) << "no thresholds: full detail";
}

}  // namespace
