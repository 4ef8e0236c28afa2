/*
 * Runs the game in a real window. Open makes the window, and the constructor ties it to the world:
 * it adds the render system, sets the sound backend and routes window events to the debug console
 * or the input service. RunFrame then takes each frame from events through the world's step, the
 * console and the swap to the wait that paces it. Finish saves the draw states and the screenshot
 * if they were asked for, and the destructor undoes the global settings and lets the GL objects go
 * before the window.
 */
#include "app/WindowLoop.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <SDL.h>

#include "app/Options.h"
#include "app/StartupTiming.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/debug/DebugConsole.h"
#include "engine/debug/DebugConsoleView.h"
#include "engine/input/InputService.h"
#include "engine/input/SdlInput.h"
#include "engine/render/DrawStateList.h"
#include "engine/render/FontAsset.h"
#include "engine/render/ParticleGeometry.h"
#include "engine/render/RenderContent.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/scene/Content.h"

namespace app {
namespace {

// The one clock of this loop: the pacer, the precise wait and the frame log all use it, so their
// times can be subtracted from each other.
double Seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

constexpr const char* kDrawStateList = "render/draw_states.json";

// What the levels draw with that the start-up frames do not: the particles' dot, the atlas pages.
std::vector<std::shared_ptr<engine::Texture>> TexturesToPrepare() {
  std::vector<std::shared_ptr<engine::Texture>> textures = engine::SpriteAtlasPages();
  textures.push_back(engine::SoftDotTexture());
  return textures;
}

// Returns how long the wait spun rather than slept, which RunFrame puts in the frame log.
double WaitSeconds(double seconds) {
  return engine::WaitPrecisely(
      seconds, Seconds, [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); },
      [] { std::this_thread::yield(); });
}

}  // namespace

std::unique_ptr<WindowLoop> WindowLoop::Open(engine::World& world, const Options& options) {
  engine::WindowDesc desc;
  desc.title = "Strand Rush";
  desc.width = options.width;
  desc.height = options.height;
  std::unique_ptr<engine::Window> window = engine::Window::Open(desc);
  if (!window) return nullptr;
  StartupTiming::Get().Mark("window");
  return std::unique_ptr<WindowLoop>(new WindowLoop(world, std::move(window), options));
}

WindowLoop::WindowLoop(engine::World& world, std::unique_ptr<engine::Window> window, const Options& options)
    : world_(world),
      window_(std::move(window)),
      sounds_(std::make_shared<engine::DeviceSounds>(engine::AudioDevice::Open(), engine::Content::root() / "sounds")),
      screenshotPath_(options.screenshot),
      drawStatesOut_(options.drawStatesOut),
      // Without a frame limit any frame may be the last: keep a copy of each.
      captureEveryFrame_(options.frames < 0),
      frameTime_(options.frameTime) {
  if (!options.frameLog.empty()) {
    frameLog_.reset(std::fopen(options.frameLog.c_str(), "w"));
    if (!frameLog_)
      engine::Log::Error("The frame log " + options.frameLog + " cannot be written: " + std::strerror(errno));
  }
  std::unique_ptr<engine::GlRenderBackend> backend = engine::GlRenderBackend::Create();
  if (!backend) engine::Log::Error("The 3D renderer could not start; the window stays empty");
  // The system is added even when no backend could be made, so render_ is set either way. The
  // world owns it; this class only keeps the pointer, so the world must still exist when the
  // destructor runs.
  render_ = &world.AddSystem<engine::RenderSystem>(world, std::move(backend));
  StartupTiming::Get().Mark("renderer");
  console_ = world.GetSystem<engine::DebugConsole>();
  if (console_) {
    consoleView_ =
        std::make_unique<engine::DebugConsoleView>(window_->sdlWindowInternal(), window_->glContextInternal());
  }
  engine::Audio::SetBackend(sounds_);
  // A label at a new size would stall the frame that first draws it.
  engine::FontAsset::BakeNewSizesAside(true);
  if (auto* input = world.GetSystem<engine::InputService>()) {
    // Input is given the window's size in points, while the renderer is given its drawable size in
    // pixels; on a high-density screen the two differ.
    auto& sdl = input->AddSource<engine::SdlInput>(glm::vec2(window_->pointSize()));
    // What the open console takes does not also reach the game.
    window_->onEvent.Subscribe([this, &sdl](const SDL_Event& event) {
      if (consoleView_ && consoleView_->Feed(event, *console_)) return;
      sdl.Feed(event);
    });
  }
}

WindowLoop::~WindowLoop() {
  // The GL objects go while their context still exists; the world may outlive the window.
  render_->SetBackend(nullptr);
  // The console view was made from the window's SDL window and GL context, so it goes before them.
  consoleView_.reset();
  // The sound backend and the font setting are global and would otherwise stay in force after this
  // window.
  engine::Audio::SetBackend(nullptr);
  engine::FontAsset::BakeNewSizesAside(false);
}

bool WindowLoop::Finish() {
  // If the draw states cannot be saved, this returns before the screenshot is written.
  if (!drawStatesOut_.empty() && !engine::SaveDrawStateList(drawStatesOut_, render_->backend().DrawStatesUsed())) {
    return false;
  }
  if (screenshotPath_.empty()) return true;
  if (!screenshot_) {
    engine::Log::Warning("No frame was drawn; " + screenshotPath_ + " is not written");
    return false;
  }
  if (!screenshot_->SavePng(screenshotPath_)) return false;
  engine::Log::Info("Screenshot written to " + screenshotPath_);
  return true;
}

bool WindowLoop::RunFrame(bool last) {
  const double start = Seconds();
  // False ends the loop before any work on this frame; it is neither drawn nor counted.
  if (!window_->PollEvents()) return false;
  // Set anew each frame, so a resized window is drawn at its new size straight away.
  render_->SetOutputSize(window_->drawableWidth(), window_->drawableHeight());
  // With a fixed step the pacer's measured time is not used, and every frame starts from the same
  // length however long it really took.
  const double delta = frameTime_ > 0.0 ? frameTime_ : pacer_.BeginFrame(Seconds());
  const int fps = engine::Application::targetFrameRate();
  // A length of zero or less is replaced by one frame at the target rate: 1/30 s at 30 fps, and
  // 1/60 s when no target is set. FrameSeconds has the last word on the length before the world
  // sees it.
  world_.Step(FrameSeconds(delta > 0.0 ? delta : 1.0 / (fps > 0 ? fps : 60)));
  if (consoleView_) consoleView_->Draw(*console_);
  // Read before the swap, since the back buffer's content is undefined after it, and after the
  // console is drawn, so the picture includes it. With a frame limit only the last frame is read,
  // which spares the others the cost.
  if (!screenshotPath_.empty() && (last || captureEveryFrame_)) screenshot_ = render_->backend().ReadScreen();
  window_->SwapBuffers();
  const double swapped = Seconds();
  // Reported before PrepareAhead, so that work does not count towards the time to the first frame.
  StartupTiming::Get().FirstFrameDrawn();
  // Done once, after the first swap, so that it does not hold back the first picture.
  if (frameIndex_ == 0) render_->backend().PrepareAhead(engine::LoadDrawStateList(kDrawStateList), TexturesToPrepare());
  // The pacer reckons the wait from the moment of the swap, not from the frame's start.
  const double spun = WaitSeconds(pacer_.WaitBeforeNextFrame(swapped, fps));
  if (frameLog_) {
    // Times are in milliseconds. A first frame swapped 5 ms after its start, with 1.2 ms of
    // spinning and a wait ending at 16.667 ms, gives "0 5.000 1.200 16.667".
    std::fprintf(frameLog_.get(), "%lld %.3f %.3f %.3f\n", frameIndex_, (swapped - start) * 1e3, spun * 1e3,
                 (Seconds() - start) * 1e3);
  }
  ++frameIndex_;
  return true;
}

}  // namespace app
