/*
 * Translates SDL events into engine input events and holds them until the service polls. Feed
 * gives each SDL event to Translate, which drops those with no counterpart, and queues the result;
 * Poll moves the queue out in arrival order and switches SDL's text input to match what the
 * service wants. The window size, the finger slots and the open controllers are remembered between
 * events, so translating one event can depend on those fed before it.
 */
#include "engine/input/SdlInput.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/InputService.h"

namespace engine {
namespace {

// SDL numbers the middle button before the right one, so a plain subtraction would swap them.
// Other buttons give -1, which Translate drops.
int MouseButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

SdlInput::SdlInput(glm::vec2 windowSize) : windowSize_(windowSize) {
  queue_.push_back(InputEvent::ScreenSize(windowSize));  // the service learns the size on the first poll
  // SDL then reports every controller already plugged in as just added.
  gamepadsOn_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  // Failure is not fatal: mouse, keyboard and touch events are still translated without
  // controllers.
  if (!gamepadsOn_) Log::Warning(std::string("Game controllers are not available: ") + SDL_GetError());
}

// Controllers are closed while their subsystem is still running. The quit is made only if the
// constructor's init succeeded, because SDL counts inits and quits of a subsystem in pairs.
SdlInput::~SdlInput() {
  for (auto& [id, controller] : gamepads_) SDL_GameControllerClose(controller);
  if (gamepadsOn_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::optional<GamepadAxis> SdlInput::MapAxis(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return GamepadAxis::TriggerLeft;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return GamepadAxis::TriggerRight;
    default: return std::nullopt;
  }
}

// The range checks rely on Key listing letters, digits, function keys and keypad 1 to 9 in the
// same unbroken order as SDL: SDLK_c is 2 past SDLK_a, so it becomes Key::A + 2. Reordering those
// enumerators would break the mapping without a compile error.
Key SdlInput::MapKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (key - SDLK_F1));
  // SDL numbers the keypad 1…9 then 0.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
    return static_cast<Key>(static_cast<int>(Key::Keypad1) + (key - SDLK_KP_1));
  }
  switch (key) {
    case SDLK_KP_0: return Key::Keypad0;
    case SDLK_KP_PLUS: return Key::KeypadPlus;
    case SDLK_KP_MINUS: return Key::KeypadMinus;
    case SDLK_KP_MULTIPLY: return Key::KeypadMultiply;
    case SDLK_KP_DIVIDE: return Key::KeypadDivide;
    case SDLK_KP_PERIOD: return Key::KeypadPeriod;
    case SDLK_KP_ENTER: return Key::KeypadEnter;
    case SDLK_RETURN: return Key::Return;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_TAB: return Key::Tab;
    case SDLK_SPACE: return Key::Space;
    case SDLK_BACKQUOTE: return Key::Backquote;
    case SDLK_LEFT: return Key::LeftArrow;
    case SDLK_RIGHT: return Key::RightArrow;
    case SDLK_UP: return Key::UpArrow;
    case SDLK_DOWN: return Key::DownArrow;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    default: return Key::Unknown;
  }
}

// A finger's slot number in fingers_ is its pointer id, kept until the finger lifts. A new finger
// takes the lowest free slot: with fingers on 0 and 1, lifting the first and pressing another
// gives the new one 0 while the other stays 1. Only a press may claim a slot; otherwise an unknown
// finger gives -1.
int SdlInput::PointerForFinger(SDL_FingerID finger, bool pressing) {
  for (std::size_t i = 0; i < fingers_.size(); ++i) {
    if (fingers_[i] == finger) return static_cast<int>(i);
  }
  if (!pressing) return -1;
  for (std::size_t i = 0; i < fingers_.size(); ++i) {
    if (!fingers_[i]) {
      fingers_[i] = finger;
      return static_cast<int>(i);
    }
  }
  fingers_.emplace_back(finger);
  return static_cast<int>(fingers_.size() - 1);
}

std::optional<InputEvent> SdlInput::Translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = MouseButton(event.button.button);
      // SDL can also report a touch as mouse events. These are dropped because the finger events
      // already cover the touch, and one tap would otherwise press twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || button < 0) return std::nullopt;
      const glm::vec2 p = FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      return event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::PointerDown(p, 0, button)
                                               : InputEvent::PointerUp(p, 0, button);
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      return InputEvent::PointerMove(
          FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // The opposite case: touch events SDL makes from the mouse, which the mouse cases already
      // handle.
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
      const int pointer = PointerForFinger(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
      if (pointer < 0) return std::nullopt;  // a finger we never saw go down
      // SDL gives finger positions as fractions of the window with y growing downward. In an 800
      // by 600 window, (0.25, 0.25) becomes (200, 450).
      const glm::vec2 p{event.tfinger.x * windowSize_.x, (1.0f - event.tfinger.y) * windowSize_.y};
      if (event.type == SDL_FINGERDOWN) return InputEvent::PointerDown(p, pointer);
      if (event.type == SDL_FINGERMOTION) return InputEvent::PointerMove(p, pointer);
      // Frees the slot for the next finger; the pointer id was copied out earlier, so the release
      // still carries it.
      fingers_[static_cast<std::size_t>(pointer)].reset();
      return InputEvent::PointerUp(p, pointer);
    }
    // Keys without a mapping are still sent, as Key::Unknown. The repeat flag goes along so that
    // the service does not count a held key as a new press.
    case SDL_KEYDOWN: return InputEvent::KeyDown(MapKey(event.key.keysym.sym), event.key.repeat != 0);
    case SDL_KEYUP: return InputEvent::KeyUp(MapKey(event.key.keysym.sym));
    case SDL_TEXTINPUT: return InputEvent::Text(event.text.text);
    case SDL_WINDOWEVENT:
      if (event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return std::nullopt;
      // An empty size is ignored and the last good one kept, since finger positions are scaled by
      // windowSize_.
      if (event.window.data1 <= 0 || event.window.data2 <= 0) return std::nullopt;
      windowSize_ = {static_cast<float>(event.window.data1), static_cast<float>(event.window.data2)};
      return InputEvent::ScreenSize(windowSize_);
    case SDL_CONTROLLERDEVICEADDED: {
      // `which` is a device index here, an instance id in every later event.
      SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
      if (!controller) {
        Log::Warning(std::string("A game controller was plugged in but could not be opened: ") + SDL_GetError());
        return std::nullopt;
      }
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
      // Opening a controller that is already open only raises SDL's reference count, so this close
      // gives back the extra reference and the stored controller stays open.
      if (gamepads_.contains(id)) {  // reported twice (plugged in during start-up)
        SDL_GameControllerClose(controller);
        return std::nullopt;
      }
      gamepads_[id] = controller;
      return InputEvent::GamepadAdded(static_cast<int>(id));
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const auto it = gamepads_.find(event.cdevice.which);
      if (it != gamepads_.end()) {
        SDL_GameControllerClose(it->second);
        gamepads_.erase(it);
      }
      // Sent even if the controller was not in the map; the service ignores the removal of an id
      // it does not hold.
      return InputEvent::GamepadRemoved(static_cast<int>(event.cdevice.which));
    }
    case SDL_CONTROLLERAXISMOTION: {
      const std::optional<GamepadAxis> axis = MapAxis(event.caxis.axis);
      if (!axis) return std::nullopt;
      // The raw value runs from -32768 to 32767, so the lowest would come out just below -1
      // without the limit. Limiting before the y flip keeps the flipped value at 1 or less.
      float value = std::max(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f);
      // SDL's y axes grow downward; ours grow upward.
      if (*axis == GamepadAxis::LeftY || *axis == GamepadAxis::RightY) value = -value;
      return InputEvent::GamepadAxisMoved(static_cast<int>(event.caxis.which), *axis, value);
    }
    default: return std::nullopt;
  }
}

void SdlInput::Feed(const SDL_Event& event) {
  if (std::optional<InputEvent> translated = Translate(event)) queue_.push_back(std::move(*translated));
}

void SdlInput::Poll(std::vector<InputEvent>& out, const InputService& service) {
  // SDL is called only when the wish changes. Until video is initialised textInputOn_ stays as it
  // was, so the switch is tried again at the next poll.
  if (service.textInputWanted() != textInputOn_ && SDL_WasInit(SDL_INIT_VIDEO)) {
    textInputOn_ = service.textInputWanted();
    if (textInputOn_) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  }
  for (InputEvent& event : queue_) out.push_back(std::move(event));
  queue_.clear();
}

}  // namespace engine
