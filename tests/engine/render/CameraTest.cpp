// Camera math without a window: screen points, rays, the matrices the GPU uses, and the
// main-camera look-up.

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::Camera;
using engine::GameObject;

class CameraTest : public testing_support::WorldFixture {
 protected:
  // The pixel numbers below rest on this size, such as the centre at 270, 480. It is set before
  // each test because one of them changes it.
  void SetUp() override { engine::Screen::SetResolution(540, 960, false); }

  // Adds a camera on a new object in the current world. It gets no MainCamera tag, so Camera::main
  // passes it over until a test sets one.
  Camera& Make(const glm::vec3& position, const glm::vec3& euler, bool orthographic) {
    GameObject& go = GameObject::Create("Camera");
    go.transform().SetPosition(position);
    go.transform().SetEulerAngles(euler);
    Camera& camera = go.AddComponent<Camera>();
    camera.orthographic = orthographic;
    return camera;
  }
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

struct Placement {
  const char* name;
  glm::vec3 position;
  glm::vec3 euler;
  bool orthographic;
};

const Placement kPlacements[] = {
    {"perspective along +z", {0, 0, 0}, {0, 0, 0}, false},
    {"perspective, follow camera", {1.5f, 8.0f, -12.0f}, {30.0f, 10.0f, 0.0f}, false},
    {"perspective, rolled", {-3.0f, 2.0f, 5.0f}, {-15.0f, 200.0f, 25.0f}, false},
    {"orthographic", {0, 5, -5}, {45.0f, 0, 0}, true},
    {"orthographic, turned", {2, 1, 3}, {10.0f, -70.0f, 5.0f}, true},
};

// Sends points through each conversion the camera offers and demands one answer: to the screen and
// back, through the GPU matrices, and along the ray of the pixel.
TEST_F(CameraTest, ScreenPointsRaysAndGpuMatricesAgree) {
  const glm::vec3 points[] = {{0.5f, 0.2f, 6.0f}, {-2.0f, 3.0f, 10.0f}, {4.0f, -1.0f, 30.0f}};
  for (const Placement& p : kPlacements) {
    SCOPED_TRACE(p.name);
    Camera& camera = Make(p.position, p.euler, p.orthographic);
    const engine::Transform& t = camera.transform();
    for (const glm::vec3& local : points) {
      // The point is given in the camera's own axes, then turned and moved into the world, so
      // local.z is the depth expected on screen.
      const glm::vec3 world = t.position() + t.rotation() * local;  // in front of the camera
      const glm::vec3 screen = camera.WorldToScreenPoint(world);
      EXPECT_NEAR(screen.z, local.z, 1e-3f) << "z is the distance along the camera's forward axis";
      // Pixel and depth together are enough to get the world point back.
      ExpectNear(camera.ScreenToWorldPoint(screen), world, 1e-3f);

      // The GPU's matrices put the point on the same pixel.
      const glm::vec4 clip = camera.projectionMatrix() * camera.worldToCameraMatrix() * glm::vec4(world, 1.0f);
      const glm::vec3 ndc = glm::vec3(clip) / clip.w;
      // Maps -1..1 to the screen's pixels: x = 0 gives 0.5 * 540 = 270, the middle column.
      EXPECT_NEAR((ndc.x * 0.5f + 0.5f) * 540.0f, screen.x, 0.05f);
      EXPECT_NEAR((ndc.y * 0.5f + 0.5f) * 960.0f, screen.y, 0.05f);
      // Strictly inside -1..1 means between the near and far planes, so the depths 6 to 30 must
      // fit the camera's default planes.
      EXPECT_GT(ndc.z, -1.0f);
      EXPECT_LT(ndc.z, 1.0f);

      // The ray through that pixel passes through the point.
      const engine::Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
      // The length of the offset along the ray, which takes a direction of length 1. The point
      // found there is the ray's nearest to the target, so any miss shows up as distance in the
      // next check.
      const float along = glm::dot(world - ray.origin, ray.direction);
      ExpectNear(ray.GetPoint(along), world, 1e-3f);
      // Orthographic rays all run parallel to the view; perspective rays spread out, so they are
      // not compared with it.
      if (p.orthographic) ExpectNear(ray.direction, t.forward(), 1e-5f);
    }
  }
}

TEST_F(CameraTest, TheLeftHandedWorldShowsPlusXOnTheRightAndPlusYUp) {
  Camera& camera = Make({0, 0, -10}, {0, 0, 0}, false);
  const glm::vec3 centre = camera.WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
  EXPECT_GT(camera.WorldToScreenPoint({1, 0, 0}).x, centre.x);
  EXPECT_GT(camera.WorldToScreenPoint({0, 1, 0}).y, centre.y);

  // Turned +90° about y the camera looks along +x; the world's -z is then on its right.
  camera.transform().SetEulerAngles({0, 90, 0});
  // From here the origin is 10 units straight ahead, so it falls on the middle column, 270, and
  // the point beside it must land further right.
  camera.transform().SetPosition({-10, 0, 0});
  EXPECT_GT(camera.WorldToScreenPoint({0, 0, -1}).x, 270.0f);
}

TEST_F(CameraTest, FieldOfViewSizeAndAspectFollowTheScreen) {
  Camera& perspective = Make({0, 0, 0}, {0, 0, 0}, false);
  // The angle is the vertical one, and screen y grows upwards from the bottom edge.
  perspective.fieldOfView = 90.0f;
  // At distance 1 a 90° view reaches 1 unit up: the top edge of the screen.
  EXPECT_NEAR(perspective.WorldToScreenPoint({0, 1, 1}).y, 960.0f, 1e-2f);
  EXPECT_NEAR(perspective.aspect(), 540.0f / 960.0f, 1e-6f);

  Camera& ortho = Make({0, 0, 0}, {0, 0, 0}, true);
  ortho.orthographicSize = 4.0f;
  // The depth of 7 has no effect on the height in an orthographic view.
  EXPECT_NEAR(ortho.WorldToScreenPoint({0, 4, 7}).y, 960.0f, 1e-2f) << "size is half the view's height";

  // The cameras exist already: they must take the new size from the screen, not keep the one they
  // were made with.
  engine::Screen::SetResolution(1080, 2340, false);
  EXPECT_NEAR(ortho.aspect(), 1080.0f / 2340.0f, 1e-6f);
  EXPECT_EQ(ortho.pixelWidth(), 1080);
  // The view's width is the height times the aspect: the right edge sits at 4 * aspect.
  EXPECT_NEAR(ortho.WorldToScreenPoint({4.0f * 1080.0f / 2340.0f, 0, 7}).x, 1080.0f, 1e-2f);
}

// A plain perspective formula divides by the tangent of half the angle and by the distance between
// the planes, so an angle of 0 would give infinity. The matrix must come out finite from all three
// bad values at once.
TEST_F(CameraTest, BadLensValuesStillGiveFiniteMatrices) {
  Camera& camera = Make({0, 0, 0}, {0, 0, 0}, false);
  camera.nearClipPlane = 0.0f;
  camera.farClipPlane = -5.0f;
  camera.fieldOfView = 0.0f;
  const glm::mat4 m = camera.projectionMatrix();
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(m[c][r]));
  }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  // Made before the tagged ones, so being first is not enough without the tag.
  Camera& untagged = Make({0, 0, 0}, {0, 0, 0}, false);
  Camera& first = Make({0, 0, 0}, {0, 0, 0}, false);
  Camera& second = Make({0, 0, 0}, {0, 0, 0}, false);
  first.gameObject().SetTag("MainCamera");
  second.gameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), &first);
  EXPECT_NE(Camera::main(), &untagged);

  first.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &second);
  first.SetEnabled(true);
  // Both camera components are still enabled here; it is their objects that are switched off.
  second.gameObject().SetActive(false);
  first.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr) << "inactive objects do not count";

  // Made active again first, or the null result below would prove nothing about the destruction,
  // which Step carries through.
  second.gameObject().SetActive(true);
  engine::Destroy(second.gameObject());
  Step();
  EXPECT_EQ(Camera::main(), nullptr) << "a destroyed camera is gone";

  // Each world has its own main camera: while another world is current, ours is not its main.
  first.gameObject().SetActive(true);
  EXPECT_EQ(Camera::main(), &first);
  // Constructing a world makes it the current one, and the object created next goes into it.
  engine::World other;
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject& go = GameObject::Create("Other camera");
  go.SetTag("MainCamera");
  Camera& theirs = go.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &theirs);
}

}  // namespace
