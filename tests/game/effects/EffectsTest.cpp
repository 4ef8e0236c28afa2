/*
 * Tests three visual effects: an element that spins for as long as it is enabled, a control that
 * turns an object once or in a loop, and a camera rig that leaves its UI panel when the panel is
 * shown. Objects are set up while inactive and then switched on, so the components start with
 * their final settings. Rotations are compared as angles between quaternions, which avoids the
 * several Euler forms one rotation can have.
 */
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameC.h"
#include "game/effects/ObjectRotateControl.h"
#include "game/effects/UIRoation.h"
#include "game/effects/UnparentEmojiRenderCamera.h"
#include "tests/support/WorldFixture.h"

namespace {

class EffectsTest : public testing_support::WorldFixture {
 protected:
  EffectsTest() {
    world.AddSystem<engine::TaskScheduler>(world);
    world.AddSystem<engine::TweenSystem>();
  }
  // Rounds up to whole frames so the wait is never short. The small subtraction absorbs rounding
  // noise: a quotient of 60.0000000001 gives 60 frames, not 61.
  void Wait(double seconds) { Step(static_cast<int>(std::ceil(seconds / kFrame - 1e-9))); }

  /// How far (degrees) the rotation is from the Euler angles given.
  static float DegreesFrom(const engine::Transform& t, glm::vec3 euler) {
    const glm::quat expected = engine::EulerToQuat(euler);
    // The angle between two unit quaternions is 2·acos(|dot|). The absolute value is needed
    // because q and -q are the same rotation, and the cap at 1 because rounding can push the dot
    // product above it, where acos gives NaN.
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(t.localRotation(), expected)))));
  }
};

TEST_F(EffectsTest, SpinningElementTurnsAtItsSpeedAndResumesWhereItStopped) {
  engine::GameObject& go = engine::GameObject::Create("Spinner");
  go.SetActive(false);
  go.transform().SetLocalEulerAngles({0, 0, 10});
  go.AddComponent<UIRoation>().rotationSpeed = 90.0f;
  go.SetActive(true);

  Wait(1.0);
  EXPECT_LT(DegreesFrom(go.transform(), {0, 0, 100}), 1.0f) << "a quarter turn in a second";
  // Another 1.5 s at 90 degrees a second adds 135, so 100 becomes 235, past the end of at least
  // one loop.
  Wait(1.5);
  EXPECT_LT(DegreesFrom(go.transform(), {0, 0, 235}), 1.0f) << "loops go on from where the last ended";

  go.SetActive(false);
  const glm::quat stopped = go.transform().localRotation();
  Wait(1.0);
  EXPECT_EQ(go.transform().localRotation(), stopped) << "stays where it stopped";
  go.SetActive(true);
  Wait(1.0);
  // 235 + 90 = 325: the second spent switched off adds nothing.
  EXPECT_LT(DegreesFrom(go.transform(), {0, 0, 325}), 1.0f) << "resumes from there";
}

TEST_F(EffectsTest, RotateControlTurnsOnceOrForeverOnTopOfOtherTurns) {
  auto make = [](const char* name, bool loop) -> engine::Transform& {
    engine::GameObject& go = engine::GameObject::Create(name);
    go.SetActive(false);
    auto& control = go.AddComponent<ObjectRotateControl>();
    control._isLoop = loop;
    control._rotateValue = {0, 90, 0};
    // Works as a duration here: the 90 degree turn takes one second, so it stands at 45 after half
    // a second.
    control._rotateSpeed = 1.0f;
    go.SetActive(true);
    return go.transform();
  };
  engine::Transform& once = make("Once", false);
  engine::Transform& forever = make("Forever", true);
  // Runs at the same time on the same object. At 0.5 s the total is 45 + 30 = 75 degrees, and 90 +
  // 30 = 120 once both have ended, so neither turn may overwrite the other.
  engine::tween::LocalRotateBy(once, {0, 30, 0}, 0.5f);  // blended with the control's turn

  Wait(0.5);
  EXPECT_LT(DegreesFrom(once, {0, 75, 0}), 1.0f) << "half the control's turn and all of the other";
  EXPECT_LT(DegreesFrom(forever, {0, 45, 0}), 1.0f);
  Wait(1.0);
  EXPECT_LT(DegreesFrom(once, {0, 120, 0}), 1.0f);
  // At 1.5 s the loop is halfway through its second turn. It began again from the start, so the
  // angle is 45 and not 90 + 45.
  EXPECT_LT(DegreesFrom(forever, {0, 45, 0}), 1.5f) << "each loop restarts the turn";
  Wait(1.0);
  EXPECT_LT(DegreesFrom(once, {0, 120, 0}), 1.0f) << "turned once and stopped";
}

// Nests the camera in the rig, the rig in the panel's content and the content in the panel. The
// component is given only its camera and offset and has to find the panel by itself.
class EmojiRigTest : public EffectsTest {
 protected:
  EmojiRigTest() {
    game = &engine::GameObject::Create("GameC").AddComponent<GameC>();
    game->SetEnabled(false);
    // Moved off the origin so that a world position and one relative to this parent cannot be
    // mistaken for each other.
    game->transform().SetPosition({5, 0, 0});
    engine::GameObject& panelObject = engine::GameObject::Create("Panel");
    panel = &panelObject.AddComponent<Vellum::UI::BaseUIBehaviour>();
    panel->content = &engine::GameObject::Create("Content", &panelObject.transform());
    rig = &engine::GameObject::Create("Rig", &panel->content->transform());
    // A scale other than 1, so the test can tell that showing the panel resets it.
    rig->transform().SetLocalScale(glm::vec3(0.01f));
    rig->SetActive(false);  // configured before it wakes, as content would be
    camera = &engine::GameObject::Create("Camera", &rig->transform());
    camera->AddComponent<engine::Camera>();
    camera->SetActive(false);
    auto& component = rig->AddComponent<UnparentEmojiRenderCamera>();
    component.offset = {0, -50, 10};
    component.cam = &camera->transform();
    rig->SetActive(true);
  }

  GameC* game = nullptr;
  Vellum::UI::BaseUIBehaviour* panel = nullptr;
  engine::GameObject* rig = nullptr;
  engine::GameObject* camera = nullptr;
};

TEST_F(EmojiRigTest, ShowingThePanelMovesTheRigOutAndHidingSwitchesOnlyTheCameraOff) {
  EXPECT_EQ(rig->GetComponent<UnparentEmojiRenderCamera>()->uIBehaviour.get(), panel) << "the panel above it";

  panel->Show();
  EXPECT_EQ(rig->transform().parent(), &game->transform());
  EXPECT_EQ(rig->transform().position(), glm::vec3(0, -50, 10));
  EXPECT_EQ(rig->transform().localScale(), glm::vec3(1));
  EXPECT_TRUE(camera->activeInHierarchy());

  panel->HideInstant();
  // The rig now sits under the game controller and stays active, so the camera has to be switched
  // off directly.
  EXPECT_FALSE(camera->activeSelf());
  EXPECT_TRUE(rig->activeInHierarchy()) << "the rig no longer hides with the panel";
  EXPECT_EQ(rig->transform().parent(), &game->transform());

  // Moved away by hand, so the next check passes only if showing the panel places the rig again.
  rig->transform().SetPosition({1, 2, 3});
  panel->Show();
  EXPECT_EQ(rig->transform().position(), glm::vec3(0, -50, 10)) << "placed again on every show";
  EXPECT_TRUE(camera->activeSelf());
}

}  // namespace
