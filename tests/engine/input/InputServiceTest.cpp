/*
 * Plays scripted input into the input service one step at a time and checks what the service and
 * its static facade report. NextFrame divides the script into frames, and each world step plays
 * one of them. Presses, releases and typed text last for one frame, while held buttons, pointer
 * position, screen size and stick positions stay until something changes them.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Screen.h"
#include "tests/support/WorldFixture.h"

namespace input_tests {
namespace {

using engine::Key;

class InputFixture : public testing_support::WorldFixture {
 protected:
  // The service is declared before the script, so it exists by the time the script is added to it
  // as a source.
  InputFixture() : input(world.AddSystem<engine::InputService>()), script(input.AddSource<engine::ScriptedInput>()) {}

  struct Buttons {
    bool down, held, up;
    friend bool operator==(const Buttons&, const Buttons&) = default;
  };
  // Bundles the three states so that one comparison shows a wrong combination, such as held
  // together with up.
  Buttons Primary() const { return {input.GetButtonDown(0), input.GetButton(0), input.GetButtonUp(0)}; }

  engine::InputService& input;
  engine::ScriptedInput& script;
};

TEST_F(InputFixture, PrimaryButtonDownHeldAndUpEachLastOneFrame) {
  // Makes five frames: press, move, nothing, release, nothing. The third shows that a button stays
  // held without new events.
  script.Press({10, 20}).NextFrame().MoveTo({30, 40}).NextFrame().NextFrame().Release().NextFrame();
  const Buttons expected[] = {
      {true, true, false}, {false, true, false}, {false, true, false}, {false, false, true}, {false, false, false}};
  // The release gives no position, so the pointer stays where it last moved.
  const glm::vec2 positions[] = {{10, 20}, {30, 40}, {30, 40}, {30, 40}, {30, 40}};
  for (int frame = 0; frame < 5; ++frame) {
    Step();
    EXPECT_EQ(Primary(), expected[frame]) << "frame " << frame;
    EXPECT_EQ(input.pointerPosition(), positions[frame]) << "frame " << frame;
  }
  EXPECT_TRUE(script.finished());
  // The facade reads the same state.
  EXPECT_FALSE(engine::Input::GetButton(0));
  EXPECT_EQ(engine::Input::pointerPosition(), glm::vec2(30, 40));
}

// A quick tap must not get lost: down and up are both true in that frame, while held is already
// false.
TEST_F(InputFixture, PressAndReleaseInOneFrameAreBothSeen) {
  script.Press({1, 1}).Release();
  Step();
  EXPECT_EQ(Primary(), (Buttons{true, false, true}));
}

TEST_F(InputFixture, OtherPointersLeaveThePrimaryButtonAloneAndAreDroppedWithoutMultiTouch) {
  script.Press({5, 5}, 1).MoveTo({6, 6}, 1);
  Step();
  EXPECT_EQ(Primary(), (Buttons{false, false, false}));
  EXPECT_EQ(input.pointerPosition(), glm::vec2(0, 0));
  // The second pointer's events are still listed for the frame, though they move neither the
  // primary button nor the position.
  EXPECT_EQ(input.frameEvents().size(), 2u);

  engine::Input::SetMultiTouchEnabled(false);
  EXPECT_FALSE(input.multiTouchEnabled());
  // With multi-touch off, the release of pointer 1 is dropped and the press of pointer 0 gets
  // through, which leaves one event.
  script.Release(1).Press({7, 7}, 0);
  Step();
  ASSERT_EQ(input.frameEvents().size(), 1u);
  EXPECT_EQ(input.frameEvents()[0].pointerId, 0);
  EXPECT_TRUE(input.GetButtonDown(0));
}

TEST_F(InputFixture, KeysAndTypedTextArePerFrame) {
  // The text of two Type calls in the same frame is joined into one string.
  script.KeyDown(Key::KeypadPlus).Type("ab").Type("c").NextFrame();
  // The second frame holds a repeated KeyDown and the third the release.
  script.Add(engine::InputEvent::KeyDown(Key::KeypadPlus, true)).NextFrame().KeyUp(Key::KeypadPlus);
  Step();
  EXPECT_TRUE(input.GetKeyDown(Key::KeypadPlus));
  EXPECT_TRUE(engine::Input::GetKey(Key::KeypadPlus));
  EXPECT_FALSE(input.GetKeyDown(Key::KeypadMinus));
  EXPECT_EQ(input.typedText(), "abc");
  Step();
  EXPECT_FALSE(input.GetKeyDown(Key::KeypadPlus)) << "a repeat is not a new press";
  EXPECT_TRUE(input.GetKey(Key::KeypadPlus));
  EXPECT_EQ(input.typedText(), "");
  Step();
  EXPECT_TRUE(input.GetKeyUp(Key::KeypadPlus));
  EXPECT_FALSE(input.GetKey(Key::KeypadPlus));
  EXPECT_FALSE(input.GetKey(static_cast<Key>(9999))) << "out-of-range keys read as idle";
}

TEST_F(InputFixture, PressKeyReleasesTheKeyOnTheNextFrame) {
  // Needs no NextFrame: the call itself puts the release into the following frame.
  script.PressKey(Key::Return);
  Step();
  EXPECT_TRUE(input.GetKeyDown(Key::Return));
  Step();
  EXPECT_TRUE(input.GetKeyUp(Key::Return));
  EXPECT_FALSE(input.GetKey(Key::Return));
}

TEST_F(InputFixture, ScreenSizeComesFromSourcesAndBadSizesAreRefused) {
  script.ResizeScreen({1080, 2340});
  Step();
  EXPECT_EQ(engine::Screen::width(), 1080);
  EXPECT_EQ(engine::Screen::height(), 2340);
  engine::LogCapture log;
  // One side of zero is enough for a refusal. The earlier size stays in force and an error is
  // logged.
  input.SetScreenSize({0, 100});
  EXPECT_EQ(input.screenSize(), glm::vec2(1080, 2340));
  EXPECT_TRUE(log.Contains("Screen size must be positive", engine::LogLevel::Error));
}

TEST_F(InputFixture, ScriptCallsAfterPlaybackGoToTheNextFrame) {
  // Three frames, the last two of them empty, so three steps use up the script.
  script.Press({1, 1}).NextFrame().NextFrame();
  Step(3);
  EXPECT_TRUE(script.finished());
  // Added after the script has run out, this must play in the next step and not be lost behind the
  // finished frames.
  script.Release();
  Step();
  EXPECT_TRUE(input.GetButtonUp(0));
  EXPECT_EQ(input.pointerPosition(), glm::vec2(1, 1)) << "released where it was pressed";
}

TEST(InputFacade, WithoutAServiceEverythingReadsIdle) {
  // A world without an input service: the facade has nothing to ask and has to answer false.
  engine::World world;
  EXPECT_FALSE(engine::Input::GetButtonDown(0));
  EXPECT_FALSE(engine::Input::GetKey(Key::A));
}

}  // namespace
}  // namespace input_tests

namespace input_tests {
namespace {

using engine::GamepadAxis;

TEST_F(InputFixture, GamepadAxesReadTheFurthestPushedPadOutsideTheDeadZoneAndStopWhenUnplugged) {
  EXPECT_EQ(input.GetGamepadAxis(GamepadAxis::LeftX), 0.0f) << "no pad plugged in";
  // Both pads push the same stick in opposite directions. The larger push wins whatever its sign,
  // so 0.7 beats -0.4.
  script.PlugGamepad(1).PlugGamepad(2).MoveGamepadAxis(GamepadAxis::LeftX, -0.4f, 1);
  script.MoveGamepadAxis(GamepadAxis::LeftX, 0.7f, 2).MoveGamepadAxis(GamepadAxis::LeftY, 0.1f, 2);
  // The same small value of 0.1 that counts as rest on a stick is kept on a trigger, and -3.0 is
  // cut to -1.0.
  script.MoveGamepadAxis(GamepadAxis::TriggerLeft, 0.1f, 1).MoveGamepadAxis(GamepadAxis::RightX, -3.0f, 1);
  Step();
  EXPECT_EQ(input.gamepadCount(), 2);
  EXPECT_FLOAT_EQ(input.GetGamepadAxis(GamepadAxis::LeftX), 0.7f);
  EXPECT_EQ(input.GetGamepadAxis(GamepadAxis::LeftY), 0.0f) << "a stick inside the dead zone rests";
  EXPECT_FLOAT_EQ(input.GetGamepadAxis(GamepadAxis::TriggerLeft), 0.1f) << "triggers have no dead zone";
  EXPECT_FLOAT_EQ(engine::Input::GetGamepadAxis(GamepadAxis::RightX), -1.0f) << "out-of-range values are clamped";

  script.UnplugGamepad(2);
  Step();
  // The remaining pad sent nothing new this frame, so its last value must have been remembered per
  // pad.
  EXPECT_FLOAT_EQ(input.GetGamepadAxis(GamepadAxis::LeftX), -0.4f) << "the held stick of the other pad counts";
  script.UnplugGamepad(1);
  Step();
  // No event moves the stick back to the middle here; unplugging alone has to clear its value.
  EXPECT_EQ(input.GetGamepadAxis(GamepadAxis::LeftX), 0.0f) << "unplugged while pushed: nothing stays stuck";
  EXPECT_EQ(input.gamepadCount(), 0);
}

}  // namespace
}  // namespace input_tests
