/*
 * Hands made-up SDL events to the SDL input source and checks the engine events that come out.
 * Translate turns one event into at most one engine event and gives nothing for those the engine
 * ignores. It also remembers the window size and which finger holds which pointer id, so earlier
 * events change how later ones are read. Feed takes events for a source attached to the service,
 * which sees them at the next world step.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/InputService.h"
#include "engine/input/SdlInput.h"
#include "tests/support/WorldFixture.h"

namespace input_tests {
namespace {

using engine::InputEventType;

// SDL_Event is a union, so motion and button events must fill in different members. Positions
// count downwards from the top edge, as SDL gives them.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
  }
  return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels. The default
// touch device is one that does not stand for the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// SDL sets repeat to a nonzero value when a held key sends its event again.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

TEST(SdlInput, MouseMapsToPointerZeroWithYUp) {
  engine::SdlInput sdl({540, 960});
  auto down = sdl.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 100, 60));
  ASSERT_TRUE(down);
  EXPECT_EQ(down->type, InputEventType::PointerDown);
  // The height minus the SDL position: 960 - 60 = 900.
  EXPECT_EQ(down->position, glm::vec2(100, 900));
  EXPECT_EQ(down->pointerId, 0);
  EXPECT_EQ(down->button, 0);

  auto right = sdl.Translate(Mouse(SDL_MOUSEBUTTONUP, 0, 960, SDL_BUTTON_RIGHT));
  ASSERT_TRUE(right);
  EXPECT_EQ(right->type, InputEventType::PointerUp);
  // The engine numbers the left button 0 and the right one 1, which is not SDL's own numbering.
  EXPECT_EQ(right->button, 1);
  EXPECT_EQ(right->position, glm::vec2(0, 0));

  auto move = sdl.Translate(Mouse(SDL_MOUSEMOTION, 540, 0));
  ASSERT_TRUE(move);
  EXPECT_EQ(move->position, glm::vec2(540, 960));

  // The extra side button has no engine number, so the event is dropped.
  EXPECT_FALSE(sdl.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_X1)));
  // SDL can report one touch both as a finger and as a mouse event; accepting both would press
  // twice.
  EXPECT_FALSE(sdl.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)))
      << "mouse events made up from touches are dropped";
  EXPECT_FALSE(sdl.Translate(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)))
      << "touches made up from the mouse are dropped";
}

TEST(SdlInput, FingersGetTheSmallestFreePointerIdAndPixelPositions) {
  engine::SdlInput sdl({540, 960});
  auto a = sdl.Translate(Finger(SDL_FINGERDOWN, 1001, 0.5f, 0.25f));
  auto b = sdl.Translate(Finger(SDL_FINGERDOWN, 2002, 0.0f, 1.0f));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->pointerId, 0);
  // 0.5 of 540 is 270, and 0.25 down from the top of 960 leaves 720.
  EXPECT_EQ(a->position, glm::vec2(270, 720));
  EXPECT_EQ(b->pointerId, 1);
  EXPECT_EQ(b->position, glm::vec2(0, 0));

  // The finger is recognised by its SDL id, so it keeps pointer 1 from press to release.
  auto bMove = sdl.Translate(Finger(SDL_FINGERMOTION, 2002, 1.0f, 0.0f));
  ASSERT_TRUE(bMove);
  EXPECT_EQ(bMove->type, InputEventType::PointerMove);
  EXPECT_EQ(bMove->pointerId, 1);
  EXPECT_EQ(bMove->position, glm::vec2(540, 960));

  // The release still carries id 0 and frees it afterwards.
  auto aUp = sdl.Translate(Finger(SDL_FINGERUP, 1001, 0.5f, 0.25f));
  ASSERT_TRUE(aUp);
  EXPECT_EQ(aUp->pointerId, 0);
  // Finger 2002 still holds id 1, so the smallest free id is 0 and not 2.
  auto c = sdl.Translate(Finger(SDL_FINGERDOWN, 3003, 0.1f, 0.1f));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->pointerId, 0) << "a new finger takes the freed id";
  // Without a press there is no pointer id to release, so no event comes out.
  EXPECT_FALSE(sdl.Translate(Finger(SDL_FINGERUP, 4004, 0, 0))) << "a finger never seen going down";
}

TEST(SdlInput, KeysTextAndWindowSize) {
  engine::SdlInput sdl({540, 960});
  // Samples both ends of the letters and keypad digits, plus a key the engine has no name for,
  // which must become Unknown.
  const struct {
    SDL_Keycode sdl;
    engine::Key key;
  } keys[] = {{SDLK_KP_PLUS, engine::Key::KeypadPlus},
              {SDLK_KP_MINUS, engine::Key::KeypadMinus},
              {SDLK_KP_0, engine::Key::Keypad0},
              {SDLK_KP_9, engine::Key::Keypad9},
              {SDLK_a, engine::Key::A},
              {SDLK_z, engine::Key::Z},
              {SDLK_7, engine::Key::Alpha7},
              {SDLK_F12, engine::Key::F12},
              {SDLK_RETURN, engine::Key::Return},
              {SDLK_BACKSPACE, engine::Key::Backspace},
              {SDLK_CAPSLOCK, engine::Key::Unknown}};
  for (const auto& k : keys) EXPECT_EQ(engine::SdlInput::MapKey(k.sdl), k.key) << k.sdl;

  auto held = sdl.Translate(KeyEvent(SDL_KEYDOWN, SDLK_KP_PLUS, 1));
  ASSERT_TRUE(held);
  EXPECT_EQ(held->type, InputEventType::KeyDown);
  // The event is passed on with its repeat mark, which lets the service tell a held key from a new
  // press.
  EXPECT_TRUE(held->repeat);
  auto up = sdl.Translate(KeyEvent(SDL_KEYUP, SDLK_KP_PLUS));
  ASSERT_TRUE(up);
  EXPECT_EQ(up->type, InputEventType::KeyUp);

  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The event holds a fixed character array, so the copy is limited to its size.
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "é1");
  auto typed = sdl.Translate(text);
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->text, "é1");

  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  // For a size change, data1 is the width and data2 the height.
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  resize.window.data1 = 1080;
  resize.window.data2 = 1920;
  auto sized = sdl.Translate(resize);
  ASSERT_TRUE(sized);
  EXPECT_EQ(sized->type, InputEventType::ScreenSize);
  EXPECT_EQ(sized->position, glm::vec2(1080, 1920));
  auto later = sdl.Translate(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  // The same touch in the old window would land at 270, 480, so the resize was stored as well as
  // reported.
  EXPECT_EQ(later->position, glm::vec2(540, 960)) << "touches scale with the new size";

  SDL_Event other{};
  other.type = SDL_WINDOWEVENT;
  // Moving the window changes nothing the engine tracks.
  other.window.event = SDL_WINDOWEVENT_MOVED;
  EXPECT_FALSE(sdl.Translate(other));
}

SDL_Event Axis(SDL_JoystickID which, Uint8 axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = which;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}

// SDL counts a stick pushed down as positive while the engine has up as positive, so the vertical
// axis changes sign; triggers keep theirs.
TEST(SdlInput, ControllerSticksBecomeAxesWithYUpAndUnpluggingIsReported) {
  engine::SdlInput sdl({540, 960});
  struct Row {
    Uint8 axis;
    Sint16 value;
    engine::GamepadAxis expectedAxis;
    float expectedValue;
  };
  // The 16-bit range is uneven, from -32768 to 32767, yet both ends must come out as a full push.
  for (const Row row : {Row{SDL_CONTROLLER_AXIS_LEFTX, 32767, engine::GamepadAxis::LeftX, 1.0f},
                        Row{SDL_CONTROLLER_AXIS_LEFTX, -32768, engine::GamepadAxis::LeftX, -1.0f},
                        Row{SDL_CONTROLLER_AXIS_LEFTY, 16384, engine::GamepadAxis::LeftY, -0.5f},
                        Row{SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, engine::GamepadAxis::TriggerRight, 1.0f}}) {
    const auto event = sdl.Translate(Axis(3, row.axis, row.value));
    ASSERT_TRUE(event);
    EXPECT_EQ(event->type, InputEventType::GamepadAxisMoved);
    EXPECT_EQ(event->gamepadId, 3);
    EXPECT_EQ(event->axis, row.expectedAxis);
    // The tolerance covers dividing by either 32767 or 32768: 16384 / 32767 is about 0.500015.
    EXPECT_NEAR(event->value, row.expectedValue, 1e-4f);
  }
  // This constant is the number of SDL axes, one past the last real one.
  EXPECT_FALSE(sdl.Translate(Axis(3, SDL_CONTROLLER_AXIS_MAX, 100))) << "an axis we do not know";

  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  // On removal SDL gives the same instance id that the axis events carry, so the service can match
  // the pad.
  removed.cdevice.which = 3;
  const auto unplugged = sdl.Translate(removed);
  ASSERT_TRUE(unplugged);
  EXPECT_EQ(unplugged->type, InputEventType::GamepadRemoved);
  EXPECT_EQ(unplugged->gamepadId, 3);

  SDL_Event added{};
  added.type = SDL_CONTROLLERDEVICEADDED;
  // On arrival SDL gives a device index instead, and the controller has to be opened before it can
  // be used.
  added.cdevice.which = 99;  // no such device here
  // Created before the call, so it catches the warning. A pad that fails to open must not be
  // announced.
  engine::LogCapture log;
  EXPECT_FALSE(sdl.Translate(added));
  EXPECT_TRUE(log.Contains("could not be opened", engine::LogLevel::Warning));
}

using SdlInputFeed = testing_support::WorldFixture;

// No resize event is fed, so the size has to come from the value given to the constructor, and the
// mouse positions depend on it.
TEST_F(SdlInputFeed, FeedsTheServiceInOrderWithTheWindowSizeFirst) {
  auto& input = world.AddSystem<engine::InputService>();
  auto& sdl = input.AddSource<engine::SdlInput>(glm::vec2(720, 1280));
  sdl.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 1270));
  // 1280 - 1260 = 20. The move comes after the press, so the pointer ends here and not at 10, 10.
  sdl.Feed(Mouse(SDL_MOUSEMOTION, 20, 1260));
  sdl.Feed(KeyEvent(SDL_KEYDOWN, SDLK_KP_MINUS));
  Step();
  EXPECT_EQ(input.screenSize(), glm::vec2(720, 1280));
  EXPECT_TRUE(input.GetButtonDown(0));
  EXPECT_EQ(input.pointerPosition(), glm::vec2(20, 20));
  EXPECT_TRUE(input.GetKeyDown(engine::Key::KeypadMinus));
  // A second step without new events: the event list is empty again, but the button is still held.
  Step();
  EXPECT_TRUE(input.frameEvents().empty());
  EXPECT_TRUE(input.GetButton(0));
}

}  // namespace
}  // namespace input_tests
