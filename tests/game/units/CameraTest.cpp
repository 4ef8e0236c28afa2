/*
 * Tests how the camera follows a target and how its view adapts to the screen's shape. The follow
 * tests set an offset, hand over a target, move it and compare the camera's position frame by
 * frame. The width tests resize the screen first, then let new cameras adjust in one step and
 * compare them with values worked out from a 1080 by 1920 frame.
 */
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/units/CameraConstantWidth.h"
#include "game/units/CameraController.h"
#include "game/units/Player.h"
#include "tests/support/WorldFixture.h"

namespace {

class CameraTest : public testing_support::WorldFixture {
 protected:
  CameraTest() {
    target = &engine::GameObject::Create("Target").transform();
    camera = &engine::GameObject::Create("Camera").AddComponent<CameraController>();
    camera->offsetMin = {0, 4, -6};
    camera->offsetMax = {0, 9, -16};
    camera->rotationNormal = {25, 0, 0};
    camera->offsetFinish = {1, 5, 4};
    camera->rotationFinish = {20, -60, 0};
  }
  glm::vec3 CameraPosition() const { return camera->transform().position(); }

  engine::Transform* target = nullptr;
  CameraController* camera = nullptr;
};

// The share blends the two offsets and is clamped to 0..1: 0.5 gives y 4 + 5 * 0.5 = 6.5 and z -6
// - 10 * 0.5 = -11, while 1.6 counts as 1 and -0.4 as 0.
TEST_F(CameraTest, TheOffsetSlidesWithTheLevelShareWithinItsTwoSettings) {
  struct Row {
    float share;
    glm::vec3 offset;
  };
  for (const Row row :
       {Row{0.0f, {0, 4, -6}}, Row{0.5f, {0, 6.5f, -11}}, Row{1.6f, {0, 9, -16}}, Row{-0.4f, {0, 4, -6}}}) {
    camera->SetNormalOffset(row.share);
    EXPECT_EQ(camera->Offset(), row.offset) << "share " << row.share;
  }
}

TEST_F(CameraTest, TheRunningCameraKeepsItsXWithinTheLimitsAndItsZExactlyBehind) {
  camera->cameraLerpValue = 0.1f;
  Step();
  camera->SetNormalOffset(0.0f);
  camera->SetTarget(target);
  EXPECT_EQ(camera->transform().localEulerAngles(), glm::vec3(25, 0, 0)) << "the running angle at once";
  for (int frame = 1; frame <= 200; ++frame) {
    // The target moves before the Step, so the exact z check also proves that the camera uses this
    // frame's position and does not trail by one. Only x and y are smoothed: x settles at the
    // limit 2 although the target is at 5.
    target->SetPosition({5.0f, 0.0f, 0.2f * static_cast<float>(frame)});
    Step();
    ASSERT_FLOAT_EQ(CameraPosition().z, target->position().z - 6.0f) << "frame " << frame;
  }
  EXPECT_NEAR(CameraPosition().x, 2.0f, 1e-4f);
  EXPECT_NEAR(CameraPosition().y, 4.0f, 1e-4f);

  camera->SetFinishOffset();
  Step(200);
  // The target rests at x 5 and the finish offset adds 1.
  EXPECT_NEAR(CameraPosition().x, 6.0f, 1e-3f) << "no x limit after the finish";
  EXPECT_NEAR(CameraPosition().y, 5.0f, 1e-3f);
  EXPECT_FLOAT_EQ(CameraPosition().z, target->position().z + 4.0f);
  const glm::vec3 angles = camera->transform().localEulerAngles();
  EXPECT_NEAR(angles.x, 20.0f, 1e-2f);
  // The angle may come back as -60 or as 300; the wrap turns both into 300.
  EXPECT_NEAR(std::fmod(angles.y + 360.0f, 360.0f), 300.0f, 1e-2f);
}

// With a lerp of 0.25 the camera goes from (0, 4) towards (1, 8 + 4) in x and y, so one frame
// gives x 0.25 and y 4 + 8 * 0.25 = 6.
TEST_F(CameraTest, EachFrameCoversTheLerpShareOfTheWayAndAGoneTargetStopsTheCamera) {
  camera->cameraLerpValue = 0.25f;
  Step();
  camera->SetNormalOffset(0.0f);
  camera->SetTarget(target);  // at (0, 4, -6)
  target->SetPosition({1.0f, 8.0f, 0.0f});
  Step();
  EXPECT_NEAR(CameraPosition().x, 0.25f, 1e-5f);
  EXPECT_NEAR(CameraPosition().y, 6.0f, 1e-5f);

  engine::Destroy(target->gameObject());
  // This step lets the removal take effect before the resting position is noted.
  Step();
  const glm::vec3 stopped = CameraPosition();
  Step(5);
  EXPECT_EQ(CameraPosition(), stopped);
}

class ConstantWidthTest : public testing_support::WorldFixture {
 protected:
  // The screen size is shared by all tests, so the size read when the fixture was built is put
  // back.
  ~ConstantWidthTest() override { engine::Screen::SetSizeInternal(width, height, false); }
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
};

// Dividing by 360 halves the angle and turns degrees into radians in one go.
float HorizontalFov(float verticalFov, float aspect) {
  return 2.0f * std::atan(std::tan(verticalFov * 3.14159265f / 360.0f) * aspect) * 180.0f / 3.14159265f;
}

TEST_F(ConstantWidthTest, ATallerScreenSeesTheSameWidthUnlessHeightIsKept) {
  EXPECT_NEAR(CameraConstantWidth::CalcVerticalFov(90.0f, 1.0f), 90.0f, 1e-4f);
  // Half of 90 degrees has a tangent of 1; divided by the aspect 2 it is 0.5, about 53.1 degrees
  // in all.
  EXPECT_NEAR(CameraConstantWidth::CalcVerticalFov(90.0f, 2.0f), 2.0f * std::atan(0.5f) * 180.0f / 3.14159265f, 1e-3f);

  engine::Screen::SetSizeInternal(1080, 2340, false);
  struct Row {
    float widthOrHeight;
    float perspectiveFov;  // expected vertical field of view
    float orthographicSize;
  };
  // 60 degrees vertical at 1080 by 1920 is about 36 horizontal. Keeping that at 1080 by 2340 needs
  // about 70.3 vertical, and the orthographic size grows from 5 to about 6.09.
  const float framedHorizontal = HorizontalFov(60.0f, 1080.0f / 1920.0f);
  const float keptWidthFov =
      2.0f * std::atan(std::tan(framedHorizontal * 3.14159265f / 360.0f) * 2340.0f / 1080.0f) * 180.0f / 3.14159265f;
  for (const Row row : {Row{0.0f, keptWidthFov, 5.0f * 2340.0f / 1920.0f}, Row{1.0f, 60.0f, 5.0f}}) {
    engine::GameObject& go = engine::GameObject::Create("Camera");
    auto& cam = go.AddComponent<engine::Camera>();
    cam.fieldOfView = 60.0f;
    auto& ortho = engine::GameObject::Create("Ortho").AddComponent<engine::Camera>();
    ortho.orthographic = true;
    ortho.orthographicSize = 5.0f;
    go.AddComponent<CameraConstantWidth>().widthOrHeight = row.widthOrHeight;
    ortho.gameObject().AddComponent<CameraConstantWidth>().widthOrHeight = row.widthOrHeight;
    Step();
    EXPECT_NEAR(cam.fieldOfView, row.perspectiveFov, 1e-3f) << "widthOrHeight " << row.widthOrHeight;
    EXPECT_NEAR(ortho.orthographicSize, row.orthographicSize, 1e-4f);
    // Converts the result back at the real aspect, which holds only where the width is kept.
    if (row.widthOrHeight == 0.0f) {
      EXPECT_NEAR(HorizontalFov(cam.fieldOfView, 1080.0f / 2340.0f), framedHorizontal, 1e-3f);
    }
    engine::Destroy(go);
    engine::Destroy(ortho.gameObject());
    Step();
  }
}

}  // namespace
