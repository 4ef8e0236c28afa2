#include "engine/platform/Window.h"

#include <string>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/Gl.h"
#include "engine/platform/Screen.h"

namespace engine {
namespace {
Window* gMain = nullptr;
}

Window* Window::main() { return gMain; }

std::unique_ptr<Window> Window::Open(const WindowDesc& desc) {
  if (gMain) {
    Log::Error("A window is open already; the game has one window");
    return nullptr;
  }
  // Video and the GL library stay loaded until the process ends (SDL unloads the library with
  // the last GL window): unloading it leaves driver allocations behind, and the next window
  // would load it all again.
  static const bool videoReady = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
  if (!videoReady) {
    Log::Error(std::string("No video device: ") + SDL_GetError());
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (desc.resizable) flags |= SDL_WINDOW_RESIZABLE;
  SDL_Window* window = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, desc.width,
                                        desc.height, flags);
  if (!window) {
    Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    Log::Error(std::string("Cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    return nullptr;
  }
  if (!LoadGl(SDL_GL_GetProcAddress)) {
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    return nullptr;
  }
  // The loop paces frames itself; waiting for the display here would double the wait.
  SDL_GL_SetSwapInterval(0);
  Log::Info(std::string("OpenGL ") + reinterpret_cast<const char*>(gl::GetString(GL_VERSION)) + " on " +
            reinterpret_cast<const char*>(gl::GetString(GL_RENDERER)));
  return std::unique_ptr<Window>(new Window(window, context));
}

Window::Window(SDL_Window* window, void* context) : window_(window), context_(context) {
  gMain = this;
  RefreshDrawableSize();
  Screen::SetResolutionHandlerInternal([this](int width, int height, bool) {
    // A desktop window changes its size and stays a window: full screen at an arbitrary size
    // would change the monitor's mode.
    SDL_SetWindowSize(window_, width, height);
    RefreshDrawableSize();
  });
}

Window::~Window() {
  gMain = nullptr;
  Screen::SetResolutionHandlerInternal(nullptr);
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
}

bool Window::PollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
      closeRequested_ = true;
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      RefreshDrawableSize();
    }
    onEvent.Invoke(event);
  }
  return !closeRequested_;
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

float Window::pixelScale() const {
  int points = 0;
  SDL_GetWindowSize(window_, &points, nullptr);
  return points > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(points) : 1.0f;
}

glm::ivec2 Window::pointSize() const {
  glm::ivec2 size(0);
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

void Window::RefreshDrawableSize() {
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  // The screen is measured in the units of pointer positions, so input, UI and cameras agree;
  // only drawing needs the (on high-DPI displays larger) drawable size.
  const glm::ivec2 points = pointSize();
  const bool fullScreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  Screen::SetSizeInternal(points.x, points.y, fullScreen);
}

}  // namespace engine
