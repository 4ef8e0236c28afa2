/*
 * Holds one size and full-screen flag for the whole process, which the getters read. A resolution
 * request is stored directly only while no handler is set. Otherwise the handler decides, and the
 * outcome comes back through SetSizeInternal.
 */
#include "engine/platform/Screen.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct ScreenState {
  int width = 540;
  int height = 960;
  bool fullScreen = false;
  Screen::ResolutionHandler handler;
};

ScreenState& State() {
  static ScreenState state;
  return state;
}

}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
bool Screen::fullScreen() { return State().fullScreen; }

void Screen::SetResolution(int width, int height, bool fullScreen) {
  if (width < 1 || height < 1) {
    Log::Error("Screen resolution " + std::to_string(width) + " x " + std::to_string(height) +
               " is not possible; keeping the current one");
    return;
  }
  ScreenState& s = State();
  // Nothing is stored on this path: the getters keep the old size until SetSizeInternal reports a
  // new one.
  if (s.handler) {
    s.handler(width, height, fullScreen);
    return;
  }
  s.width = width;
  s.height = height;
  s.fullScreen = fullScreen;
}

void Screen::SetSizeInternal(int width, int height, bool fullScreen) {
  ScreenState& s = State();
  // A reported size of 0 x 0 is kept as 1 x 1, so the stored size can be divided by.
  s.width = width > 0 ? width : 1;
  s.height = height > 0 ? height : 1;
  s.fullScreen = fullScreen;
}

void Screen::SetResolutionHandlerInternal(ResolutionHandler handler) { State().handler = std::move(handler); }

}  // namespace engine
