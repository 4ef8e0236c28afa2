#pragma once
// Screen: the size of the game's screen in pixels as pointer positions count them (the window's
// size, or the size given on the command line when headless). On a high-DPI desktop display
// these are window points and the drawing has more pixels. There is one screen per process, as
// on a phone.
//
// Resolution changes are requests: with a window open they go to the window, which reports the
// new size once it has one; without a window they take effect at once.

#include <functional>

namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static bool fullScreen();
  /// Asks for a new size in pixels. Sizes below 1 are refused with an error.
  static void SetResolution(int width, int height, bool fullScreen);

  // Engine-only: the window (or the headless runner) reports the size and takes the requests.
  static void SetSizeInternal(int width, int height, bool fullScreen);
  using ResolutionHandler = std::function<void(int width, int height, bool fullScreen)>;
  /// While a handler is set, SetResolution goes to it instead of changing the size directly.
  static void SetResolutionHandlerInternal(ResolutionHandler handler);
};

}  // namespace engine
