#pragma once
// DebugConsoleView: draws the debug console (DebugConsole.h) with Dear ImGui over the game's
// frame, in the window's own GL context. While the console is open it takes the pointer and the
// keys it is using, so the game does not also get them.

#include <string>

union SDL_Event;
struct SDL_Window;
struct ImGuiContext;

namespace engine {

class DebugConsole;

class DebugConsoleView {
 public:
  /// window and glContext must outlive the view; the context must be current.
  DebugConsoleView(SDL_Window* window, void* glContext);
  ~DebugConsoleView();
  DebugConsoleView(const DebugConsoleView&) = delete;
  DebugConsoleView& operator=(const DebugConsoleView&) = delete;

  /// Hands a window event to the console; true when the open console takes it.
  bool Feed(const SDL_Event& event, const DebugConsole& console);
  /// Draws the console over what the frame drew, when it is open.
  void Draw(DebugConsole& console);

 private:
  ImGuiContext* context_ = nullptr;
  char command_[256] = {};
  char search_[128] = {};
  bool showInfo_ = true;
  bool showWarnings_ = true;
  bool showErrors_ = true;
  bool scrollToEnd_ = true;
};

}  // namespace engine
