#pragma once
// InputService: the polled input state of the current frame, fed by input sources.
//
// Once per frame, in the input stage, the service forgets what happened in the previous frame,
// polls every source in the order they were added and applies their events in order. Game code
// reads the result during the rest of the frame (directly or through the Input facade); the UI
// event system, added after this service, walks the same frame's events to route pointer input.
//
// Pointer 0 (the mouse, or the first finger) drives the primary button (button 0) and the
// pointer position. With multi-touch switched off, events of other pointers are dropped.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/World.h"
#include "engine/input/InputSource.h"

namespace engine {

class InputService final : public WorldSystem {
 public:
  static constexpr int kButtonCount = 3;

  /// Adds a source; the service owns it. Sources are polled in the order they were added.
  template <class S, class... Args>
  S& AddSource(Args&&... args) {
    auto source = std::make_unique<S>(std::forward<Args>(args)...);
    S& ref = *source;
    sources_.push_back(std::move(source));
    return ref;
  }
  /// Removes and frees a source added before; unknown sources are ignored.
  void RemoveSource(const InputSource& source);

  // [SECTION] Buttons and pointer
  /// The button went down during this frame (0 primary, 1 right, 2 middle); false for others.
  bool GetButtonDown(int button) const;
  /// The button is down now.
  bool GetButton(int button) const;
  /// The button went up during this frame.
  bool GetButtonUp(int button) const;
  /// Where pointer 0 was last seen, in pixels from the bottom left.
  glm::vec2 pointerPosition() const { return pointerPosition_; }

  // [SECTION] Keys and text
  /// The key went down during this frame (repeats of a held key do not count).
  bool GetKeyDown(Key key) const;
  bool GetKey(Key key) const;
  bool GetKeyUp(Key key) const;
  /// UTF-8 text typed during this frame.
  const std::string& typedText() const { return typedText_; }
  /// Asks sources that can (a phone's on-screen keyboard) to deliver typed text; text fields
  /// switch it on while they have the focus.
  void SetTextInputWanted(bool wanted) { textInputWanted_ = wanted; }
  bool textInputWanted() const { return textInputWanted_; }

  // [SECTION] Gamepads
  /// Sticks closer to the centre than this read 0 (worn sticks rest a little off centre).
  static constexpr float kGamepadDeadZone = 0.15f;
  /// The axis of the plugged-in gamepad that is pushed furthest; 0 with none plugged in. Sticks
  /// read 0 inside the dead zone; a gamepad unplugged while pushed reads 0 from then on.
  float GetGamepadAxis(GamepadAxis axis) const;
  int gamepadCount() const { return static_cast<int>(gamepads_.size()); }

  // [SECTION] Screen and touch
  /// engine::Screen's size, which sources update when the window is resized.
  glm::vec2 screenSize() const;
  /// Sizes of zero or less are refused with an error.
  void SetScreenSize(glm::vec2 size);
  bool multiTouchEnabled() const { return multiTouchEnabled_; }
  void SetMultiTouchEnabled(bool enabled) { multiTouchEnabled_ = enabled; }

  /// The events applied this frame, in order (dropped pointers are not among them). Valid until
  /// the next frame's input stage.
  const std::vector<InputEvent>& frameEvents() const { return frameEvents_; }

  /// Sees every polled event of every frame before it is applied, dropped pointers too (a
  /// recording of the run); one listener at a time, an empty function removes it.
  void SetPolledEventListener(std::function<void(const InputEvent&)> listener) { listener_ = std::move(listener); }

  void Input() override;

 private:
  void Apply(const InputEvent& event);
  static constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);
  static bool ValidButton(int button) { return button >= 0 && button < kButtonCount; }
  /// Out-of-range values (a cast from a bad number) read as Unknown.
  static std::size_t KeyIndex(Key key) {
    const auto index = static_cast<std::size_t>(key);
    return index < kKeyCount ? index : 0;
  }

  std::vector<std::unique_ptr<InputSource>> sources_;
  std::vector<InputEvent> polled_;
  std::vector<InputEvent> frameEvents_;
  std::array<bool, kButtonCount> held_{};
  std::array<bool, kButtonCount> down_{};
  std::array<bool, kButtonCount> up_{};
  std::array<bool, kKeyCount> keyHeld_{};
  std::array<bool, kKeyCount> keyDown_{};
  std::array<bool, kKeyCount> keyUp_{};
  std::string typedText_;
  struct GamepadState {
    int id = 0;
    std::array<float, static_cast<std::size_t>(GamepadAxis::Count)> axes{};
  };
  GamepadState* FindGamepad(int id);
  std::vector<GamepadState> gamepads_;
  glm::vec2 pointerPosition_{0.0f};
  bool multiTouchEnabled_ = true;
  bool textInputWanted_ = false;
  std::function<void(const InputEvent&)> listener_;
};

}  // namespace engine
