#pragma once
// What the drawing benchmarks share: a world drawing into an offscreen window of the phone's
// size, and images and labels placed on a canvas in reference pixels from its lower left corner.

#include <cstdlib>
#include <memory>

#include <benchmark/benchmark.h>
#include <glm/vec2.hpp>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Gl.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace drawing_bench {

/// A world drawing through the GL renderer into a 540 × 960 window without a display. Not
/// ready when no OpenGL 3.3 context can be made. The renderer is let go before the window.
class OffscreenWorld {
 public:
  OffscreenWorld() : window_(OpenWindow()) {
    if (window_) render_ = &world_.AddSystem<engine::RenderSystem>(world_, engine::GlRenderBackend::Create());
  }
  ~OffscreenWorld() {
    if (render_) render_->SetBackend(nullptr);
  }
  OffscreenWorld(const OffscreenWorld&) = delete;
  OffscreenWorld& operator=(const OffscreenWorld&) = delete;

  /// Whether the world can draw; if not, the benchmark is skipped with the reason.
  bool ReadyFor(benchmark::State& state) const {
    if (!render_) state.SkipWithError("no OpenGL 3.3 context");
    return render_ != nullptr;
  }
  engine::World& world() { return world_; }
  engine::RenderSystem& render() { return *render_; }
  /// One frame as the game's loop runs it: the world steps and the window swaps. The GPU may
  /// still be drawing it when this returns, while the caller prepares the next one.
  void Frame() {
    world_.Step(1.0 / 60.0);
    window_->SwapBuffers();
  }
  /// Waits until every frame so far is finished.
  void WaitForPictures() { engine::gl::Finish(); }
  /// Frames before the timed ones: shaders built, buffers grown, effects under way.
  void WarmUp(int frames) {
    for (int frame = 0; frame < frames; ++frame) Frame();
    WaitForPictures();
  }

 private:
  static std::unique_ptr<engine::Window> OpenWindow() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::WindowDesc desc;
    desc.width = 540;
    desc.height = 960;
    return engine::Window::Open(desc);
  }

  std::unique_ptr<engine::Window> window_;  // made before the world and gone after it
  engine::World world_;
  engine::RenderSystem* render_ = nullptr;
};

/// Whether a timed frame waits for its picture before the next one starts.
enum class FrameWait {
  Pipelined,  ///< as the game runs: the GPU draws a frame while the next one is prepared
  EachFrame,  ///< the time from a frame's start to its finished picture
};

/// Times the benchmark's frames; beforeFrame moves the scene. The last frame is waited for
/// either way, so the time holds every frame's pixels.
template <class BeforeFrame>
void TimeFrames(benchmark::State& state, OffscreenWorld& screen, FrameWait wait, BeforeFrame&& beforeFrame) {
  benchmark::IterationCount frame = 0;
  for (auto _ : state) {
    beforeFrame();
    screen.Frame();
    if (wait == FrameWait::EachFrame || ++frame == state.max_iterations) screen.WaitForPictures();
  }
}

/// An image of the named sprite (none for "") centred at `at`.
inline engine::Image& AddImage(engine::Transform& parent, const char* sprite, glm::vec2 at, glm::vec2 size) {
  engine::GameObject& go = engine::GameObject::Create(sprite, &parent);
  auto& rt = go.AddComponent<engine::RectTransform>();
  rt.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rt.SetAnchoredPosition(at);
  rt.SetSizeDelta(size);
  auto& image = go.AddComponent<engine::Image>();
  if (*sprite) image.sprite = engine::Assets::Load<const engine::Sprite>(sprite);
  return image;
}

/// A centred label of one line, 800 units wide.
inline engine::Text& AddLabel(engine::Transform& parent, const engine::FontHandle& font, const char* text, glm::vec2 at,
                              float size) {
  engine::GameObject& go = engine::GameObject::Create("Label", &parent);
  auto& rt = go.AddComponent<engine::RectTransform>();
  rt.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rt.SetAnchoredPosition(at);
  rt.SetSizeDelta({800.0f, size * 1.4f});
  auto& label = go.AddComponent<engine::Text>();
  label.font = font;
  label.SetText(text);
  label.SetFontSize(size);
  label.alignment = engine::Alignment::Center;
  return label;
}

}  // namespace drawing_bench
