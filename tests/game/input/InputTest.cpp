/*
 * Feeds scripted pointer actions through the input service and checks what the input system and
 * the swipe detector make of them. A script queues actions, Step plays them frame by frame, and
 * the input system's results arrive in two ways: as events recorded in journal and drags, or as
 * the value polled after each frame. Drags are measured in fractions of a 1080 by 1920 screen. The
 * direction classifier is also tested alone, with no world at all.
 */
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/input/InputSystem.h"
#include "game/input/SwipeSystem.h"
#include "tests/support/WorldFixture.h"

namespace {

using ::testing::ElementsAre;

// The main scene's input element: a screen-covering image with the input system on it, and a
// main camera.
class InputTest : public testing_support::WorldFixture {
 protected:
  // Members are initialised in the order they are declared, so service must stay declared ahead of
  // script and events, which are built from it.
  InputTest()
      : service(world.AddSystem<engine::InputService>()),
        script(service.AddSource<engine::ScriptedInput>()),
        events(world.AddSystem<engine::EventSystem>(service)) {
    service.SetScreenSize({1080.0f, 1920.0f});
    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    camera = &cameraObject.AddComponent<engine::Camera>();

    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& area = engine::GameObject::Create("Input", &canvas.transform());
    auto& rt = area.AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with no extra size stretch the element over the whole canvas, so
    // presses at the test positions land on it.
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    area.AddComponent<engine::Image>();
    input = &area.AddComponent<InputSystem>();
    input->OnTouch.Subscribe([this] { journal.push_back("touch"); });
    input->OnRelease.Subscribe([this] { journal.push_back("release"); });
    input->OnDragAction.Subscribe([this](glm::vec2 d) { drags.push_back(d); });
    Step();
  }

  // Polls the drag after each frame, as the steering does in its update.
  glm::vec2 Poll() {
    // The frame has to run first so that the scripted action is processed before the drag is read.
    Step();
    return input->GetNormalizedDragInput();
  }

  engine::InputService& service;
  engine::ScriptedInput& script;
  engine::EventSystem& events;
  engine::Camera* camera = nullptr;
  InputSystem* input = nullptr;
  std::vector<std::string> journal;
  std::vector<glm::vec2> drags;
};

TEST_F(InputTest, PolledDragIsAFractionOfTheScreenAndZeroAfterARelease) {
  script.Press({100, 500});
  EXPECT_EQ(Poll(), glm::vec2(0.0f)) << "the press frame returns what was left: nothing yet";
  script.MoveTo({640, 500});  // half the screen width to the right
  EXPECT_EQ(Poll(), glm::vec2(0.5f, 0.0f));
  script.MoveTo({640, 692});
  // Each poll covers one frame's movement, not the distance from the press: y moved 192 of 1920,
  // which is 0.1, and x is back to 0.
  EXPECT_EQ(Poll(), glm::vec2(0.0f, 0.1f));
  EXPECT_EQ(Poll(), glm::vec2(0.0f)) << "held still: no movement";
  script.Release();
  EXPECT_EQ(Poll(), glm::vec2(0.0f));
  EXPECT_EQ(Poll(), glm::vec2(0.0f));
  EXPECT_EQ(input->previousMousePosition, glm::vec3(0.0f));

  // A later press starts from zero, not from the old drag.
  script.Press({300, 300});
  // The stored position was reset to zero, so subtracting it blindly would report a jump of 300 /
  // 1080, about 0.28, on this frame.
  EXPECT_EQ(Poll(), glm::vec2(0.0f));
  script.MoveTo({300 + 108, 300});
  EXPECT_EQ(Poll(), glm::vec2(0.1f, 0.0f));
}

TEST_F(InputTest, PointerEventsOnTheElementBecomeTouchReleaseAndNormalisedDrag) {
  script.Press({540, 960}).NextFrame().MoveTo({540 + 216, 960}).NextFrame().Release();
  // One frame each for the press, the move and the release. The move covers 216 of 1080 pixels,
  // hence 0.2, and the release adds no second drag.
  Step(3);
  EXPECT_THAT(journal, ElementsAre("touch", "release"));
  ASSERT_EQ(drags.size(), 1u);
  EXPECT_FLOAT_EQ(drags[0].x, 0.2f);
  EXPECT_FLOAT_EQ(drags[0].y, 0.0f);
}

TEST_F(InputTest, WithoutAMainCameraPointerEventsAreSwallowedButThePollWorks) {
  engine::Destroy(camera->gameObject());
  // Lets the destruction take effect before the press is played.
  Step();
  script.Press({540, 960}).NextFrame().MoveTo({1080, 960}).NextFrame().Release();
  Poll();
  // The move covers 540 of 1080 pixels; unlike the events, polling does not depend on the camera.
  EXPECT_EQ(Poll(), glm::vec2(0.5f, 0.0f));
  Poll();
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(drags.empty());
}

TEST(SwipeDirectionTest, ClassifiesTheLineFromPressToRelease) {
  struct Case {
    glm::vec2 d;
    SwipeDirection expected;
  };
  // Diagonals start somewhere between (100, 40), about 22 degrees off the axis and still Right,
  // and (100, 60), about 31 degrees and already UpRight. Positive y is up.
  const Case cases[] = {
      {{0, 0}, SwipeDirection::None},           {{100, 40}, SwipeDirection::Right},
      {{100, 60}, SwipeDirection::UpRight},     {{0, -300}, SwipeDirection::Down},
      {{-100, -100}, SwipeDirection::DownLeft}, {{-100, 60}, SwipeDirection::UpLeft},
      {{60, -100}, SwipeDirection::DownRight},  {{-5, 200}, SwipeDirection::Up},
      {{-300, 10}, SwipeDirection::Left},
  };
  for (const Case& c : cases) {
    const float length = glm::length(c.d);
    // The classifier is given a unit vector. A zero-length line would divide 0 by 0, so it is
    // passed as a zero vector, which must give None.
    const glm::vec2 u = length > 0.00001f ? c.d / length : glm::vec2(0.0f);
    EXPECT_EQ(SwipeSystem::FindSwipeDirection(u), c.expected) << c.d.x << ", " << c.d.y;
  }
}

TEST_F(InputTest, EachReleaseGivesOneSwipeWhileTheDetectorIsEnabled) {
  auto& swipes = engine::GameObject::Create("Swipes").AddComponent<SwipeSystem>();
  std::vector<SwipeData> seen;
  swipes.OnSwipe.Subscribe([&](SwipeData d) { seen.push_back(d); });
  script.Press({200, 200}).NextFrame().MoveTo({300, 240}).NextFrame().Release();
  Step(3);
  ASSERT_EQ(seen.size(), 1u);
  // The line is (100, 40), the same one the table above classes as Right.
  EXPECT_EQ(seen[0].Direction, SwipeDirection::Right);
  EXPECT_EQ(seen[0].StartPosition, glm::vec2(200, 200));
  EXPECT_EQ(seen[0].EndPosition, glm::vec2(300, 240));

  swipes.SetEnabled(false);
  script.Press({200, 200}).NextFrame().Release();
  Step(2);
  // The earlier swipe is still in the list, so hearing nothing means 1, not 0.
  EXPECT_EQ(seen.size(), 1u) << "a disabled detector hears nothing";
}

}  // namespace
