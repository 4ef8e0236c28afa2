/*
 * Owns a Dear ImGui context and builds the console window with it. Feed passes window events to
 * ImGui and tells the caller whether the open console wants them. Draw then makes one whole ImGui
 * frame from the console's lines and frame times, sends a typed command back through Execute, and
 * renders. ImGui works on one current context, so the destructor, Feed and Draw select context_
 * before anything else they ask of it.
 */
#include "engine/debug/DebugConsoleView.h"

#include <algorithm>

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/debug/DebugConsole.h"

namespace engine {
namespace {

ImVec4 ColourOf(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return {1.0f, 0.8f, 0.3f, 1.0f};
    case LogLevel::Error: return {1.0f, 0.4f, 0.4f, 1.0f};
    default: return {0.9f, 0.9f, 0.9f, 1.0f};
  }
}

bool IsPointerEvent(const SDL_Event& e) {
  return e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP ||
         e.type == SDL_MOUSEWHEEL || e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP || e.type == SDL_FINGERMOTION;
}

bool IsKeyEvent(const SDL_Event& e) { return e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT; }

}  // namespace

DebugConsoleView::DebugConsoleView(SDL_Window* window, void* glContext) {
  IMGUI_CHECKVERSION();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of the console's layout is written next to the game
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(window, glContext);
  ImGui_ImplOpenGL3_Init("#version 330 core");
}

DebugConsoleView::~DebugConsoleView() {
  ImGui::SetCurrentContext(context_);
  // The backends are tied to the current context, so they shut down while it still exists.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(context_);
}

bool DebugConsoleView::Feed(const SDL_Event& event, const DebugConsole& console) {
  ImGui::SetCurrentContext(context_);
  // ImGui gets the event even while the console is hidden, so its picture of held keys and buttons
  // is not stale when the console opens.
  ImGui_ImplSDL2_ProcessEvent(&event);
  if (!console.visible()) return false;
  const ImGuiIO& io = ImGui::GetIO();
  return (IsPointerEvent(event) && io.WantCaptureMouse) || (IsKeyEvent(event) && io.WantCaptureKeyboard);
}

void DebugConsoleView::Draw(DebugConsole& console) {
  // Leaving before NewFrame keeps NewFrame and Render paired; a hidden console starts no ImGui
  // frame.
  if (!console.visible()) return;
  ImGui::SetCurrentContext(context_);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();

  const ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowPos({10, 10}, ImGuiCond_FirstUseEver);
  // On a 1280 by 720 display this gives 760 by 432: the width meets its cap, the height is 60
  // percent of the display.
  ImGui::SetNextWindowSize({std::min(io.DisplaySize.x - 20, 760.0f), std::min(io.DisplaySize.y * 0.6f, 640.0f)},
                           ImGuiCond_FirstUseEver);
  bool open = true;
  if (ImGui::Begin("Debug console", &open)) {
    const std::vector<float> frames = console.FrameTimesMs();
    if (!frames.empty()) {
      const float worst = *std::max_element(frames.begin(), frames.end());
      const std::string caption = "frame ms (last " + std::to_string(frames.size()) + ", worst " +
                                  std::to_string(static_cast<int>(worst + 0.5f)) + ")";
      ImGui::SetNextItemWidth(-1);
      // The scale reaches at least 33.3 ms, so a steady 16 ms run stays near half height instead
      // of filling the graph; a slower frame stretches the scale.
      ImGui::PlotLines("##frames", frames.data(), static_cast<int>(frames.size()), 0, caption.c_str(), 0.0f,
                       std::max(33.3f, worst), {0, 60});
    }
    ImGui::Checkbox("Info", &showInfo_);
    ImGui::SameLine();
    ImGui::Checkbox("Warnings", &showWarnings_);
    ImGui::SameLine();
    ImGui::Checkbox("Errors", &showErrors_);
    ImGui::SameLine();
    ImGui::SetNextItemWidth(-1);
    ImGui::InputTextWithHint("##search", "search", search_, sizeof search_);

    // Height kept free below the log for the command field; the negative child height means "all
    // but this much".
    const float footer = ImGui::GetStyle().ItemSpacing.y + ImGui::GetFrameHeightWithSpacing();
    ImGui::BeginChild("log", {0, -footer}, true, ImGuiWindowFlags_HorizontalScrollbar);
    // Matching returns copies, so the log's lock is not held while the lines are drawn.
    for (const DebugConsole::Line& line : console.Matching(showInfo_, showWarnings_, showErrors_, search_)) {
      ImGui::PushStyleColor(ImGuiCol_Text, ColourOf(line.level));
      // Drawn unformatted, because a log text may contain percent signs.
      ImGui::TextUnformatted(line.text.c_str());
      ImGui::PopStyleColor();
    }
    // Follows new lines while the view is already at the bottom, and leaves it alone once the user
    // has scrolled up. It must come after the last line, whose position it scrolls to.
    if (scrollToEnd_ || ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
    scrollToEnd_ = false;
    ImGui::EndChild();

    ImGui::SetNextItemWidth(-1);
    if (ImGui::InputTextWithHint("##command", "command (help lists them)", command_, sizeof command_,
                                 ImGuiInputTextFlags_EnterReturnsTrue)) {
      console.Execute(command_);
      command_[0] = '\0';
      scrollToEnd_ = true;
      // Enter takes the focus from the field; -1 gives it back to the widget just submitted, so
      // the next command can be typed at once.
      ImGui::SetKeyboardFocusHere(-1);
    }
  }
  // Begin returns false for a collapsed window, yet End is still required, so it stands outside
  // the if.
  ImGui::End();
  if (!open) console.Hide();

  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
