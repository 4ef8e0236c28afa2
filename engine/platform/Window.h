#pragma once
// Window: the game's SDL window with an OpenGL 3.3 core context, current on the calling thread.
// With SDL_VIDEODRIVER=offscreen it is an EGL surface without a display, so tests and CI draw
// real frames. The window reports its drawable size to Screen and takes Screen's resolution
// requests while it is open.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

struct WindowDesc {
  std::string title = "Game";  ///< the app names its window
  int width = 540;             ///< in window points; the drawable may have more pixels on high-DPI screens
  int height = 960;
  bool resizable = true;
};

class Window {
 public:
  /// Opens the window and makes its context current; null, with the reason in the log, when no
  /// video device or no OpenGL 3.3 context is available.
  static std::unique_ptr<Window> Open(const WindowDesc& desc);
  /// The open window, or null (headless runs, or before Open). There is at most one.
  static Window* main();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Handles pending events: window ones here (close, resize), every one also to onEvent.
  /// Returns false once the window has been asked to close.
  bool PollEvents();
  /// Shows the frame drawn since the last swap.
  void SwapBuffers();

  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  /// Drawable pixels per window point (2 on a typical high-DPI screen). Screen sizes and pointer
  /// positions are in points; drawing is in drawable pixels.
  float pixelScale() const;
  /// Width and height in window points (the units of Screen and of SDL's pointer positions).
  glm::ivec2 pointSize() const;
  bool closeRequested() const { return closeRequested_; }

  /// For overlays that draw with their own GL code (the debug console).
  SDL_Window* sdlWindowInternal() const { return window_; }
  void* glContextInternal() const { return context_; }

  /// Every SDL event, in arrival order; input sources subscribe here.
  Event<const SDL_Event&> onEvent;

 private:
  Window(SDL_Window* window, void* context);
  void RefreshDrawableSize();

  SDL_Window* window_;
  void* context_;
  int drawableWidth_ = 0;
  int drawableHeight_ = 0;
  bool closeRequested_ = false;
};

}  // namespace engine
