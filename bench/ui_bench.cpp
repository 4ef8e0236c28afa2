// UI costs that scale with the screen's contents: finding the element under the pointer, one
// frame of pointer dispatch with nested layout groups, label formatting, and drawing a game
// screen of sprites and labels on its own (offscreen at 540 x 960, software GPU):
//
//   taskset -c 2,3 build/bench/strandrush_bench --benchmark_filter=BM_UiScreenDraw
//
// Its CPU time is that of every thread of the process (the software GPU's too): on a busy
// machine a steadier figure than the wall time.

#include <cstdlib>
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/DrawingBench.h"
#include "engine/core/Assets.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

/// A canvas with a column of rows, each a row of image cells: rows × columns images.
struct GridScreen {
  explicit GridScreen(int rows, int columns)
      : input(world.AddSystem<engine::InputService>()),
        script(input.AddSource<engine::ScriptedInput>()),
        events(world.AddSystem<engine::EventSystem>(input)) {
    input.SetScreenSize({1080, 1920});
    auto& canvas = engine::GameObject::Create("Canvas").AddComponent<engine::Canvas>();
    auto& column =
        engine::GameObject::Create("Column", &canvas.transform()).AddComponent<engine::VerticalLayoutGroup>();
    auto& columnRect = engine::RequireRectTransform(column.gameObject());
    columnRect.SetAnchors({0, 0}, {1, 1});
    columnRect.SetSizeDelta({0, 0});
    column.childControlWidth = column.childControlHeight = true;
    for (int r = 0; r < rows; ++r) {
      auto& row = engine::GameObject::Create("Row", &columnRect).AddComponent<engine::HorizontalLayoutGroup>();
      row.childControlWidth = row.childControlHeight = true;
      for (int c = 0; c < columns; ++c) {
        engine::GameObject::Create("Cell", &engine::RequireRectTransform(row.gameObject()))
            .AddComponent<engine::Image>();
      }
    }
    world.Step(1.0 / 60.0);  // starts and the first layout
  }

  engine::World world;
  engine::InputService& input;
  engine::ScriptedInput& script;
  engine::EventSystem& events;
};

void BM_UiRaycast(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  GridScreen screen(side, side);
  // The first cell drawn is the last one tested: every element is tested.
  for (auto _ : state) benchmark::DoNotOptimize(screen.events.Raycast({10.0f, 1910.0f}));
  state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_UiRaycast)->Arg(10)->Arg(32)->Unit(benchmark::kMicrosecond);

void BM_UiFrameWithDrag(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  GridScreen screen(side, side);
  screen.script.Press({500, 500});
  screen.world.Step(1.0 / 60.0);
  float x = 500;
  for (auto _ : state) {
    x = x > 900 ? 100 : x + 1;
    screen.script.MoveTo({x, 500});
    screen.world.Step(1.0 / 60.0);
  }
}
BENCHMARK(BM_UiFrameWithDrag)->Arg(10)->Arg(32)->Unit(benchmark::kMicrosecond);

void BM_FormatLabel(benchmark::State& state) {
  float score = 0.0f;
  for (auto _ : state) {
    score += 0.7f;
    benchmark::DoNotOptimize(engine::FormatNumber(score, "F1"));
    benchmark::DoNotOptimize(engine::Format("Level {0}", static_cast<int>(score)));
  }
}
BENCHMARK(BM_FormatLabel);

/// A game screen: a bar of icons, a row of level markers, a sliced panel with three labels of
/// different sizes and styles, a sliced button with its label and a progress bar.
class GameScreen {
 public:
  GameScreen() {
    engine::RegisterRenderContent();
    font_ = engine::Assets::Load<const engine::Font>("DejaVuSans");
    auto& canvas = engine::GameObject::Create("Canvas").AddComponent<engine::Canvas>();
    canvas.matchWidthOrHeight = 0.5f;
    engine::Transform& root = canvas.transform();
    const char* icons[] = {"coin", "gear", "sound_on", "vibration_on", "star", "star", "star_empty"};
    for (int i = 0; i < 7; ++i) Icon(root, icons[i], {120.0f + 130.0f * static_cast<float>(i), 1800.0f}, {110, 110});
    for (int i = 0; i < 10; ++i) {
      Icon(root,
           i < 4    ? "level_passed"
           : i == 4 ? "level_current"
                    : "level_future",
           {135.0f + 90.0f * static_cast<float>(i), 1650.0f}, {70, 70});
    }
    Icon(root, "panel", {540.0f, 900.0f}, {900, 600}).imageType = engine::ImageType::Sliced;
    Label(root, "<b>Level 12</b>", {540.0f, 1080.0f}, 90.0f);
    Label(root, "Coins: <color=#FFC800>1250</color>", {540.0f, 920.0f}, 64.0f);
    Label(root, "<i>Drag to steer</i>", {540.0f, 780.0f}, 50.0f);
    engine::Image& button = Icon(root, "button", {540.0f, 400.0f}, {600, 170});
    button.imageType = engine::ImageType::Sliced;
    button.SetColor({0.2f, 0.75f, 0.35f, 1.0f});
    Label(root, "<b>PLAY</b>", {540.0f, 410.0f}, 80.0f);
    engine::Image& bar = Icon(root, "", {540.0f, 200.0f}, {700, 30});
    bar.imageType = engine::ImageType::Filled;
    bar.fillMethod = engine::FillMethod::Horizontal;
    bar.SetFillAmount(0.6f);
  }

 private:
  engine::Image& Icon(engine::Transform& parent, const char* sprite, glm::vec2 at, glm::vec2 size) {
    return drawing_bench::AddImage(parent, sprite, at, size);
  }
  void Label(engine::Transform& parent, const char* text, glm::vec2 at, float size) {
    drawing_bench::AddLabel(parent, font_, text, at, size);
  }

  engine::FontHandle font_;
};

void BM_UiScreenDraw(benchmark::State& state) {
  {
    drawing_bench::OffscreenWorld screen;
    if (!screen.ReadyFor(state)) return;
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>().clearFlags = engine::CameraClearFlags::SolidColor;
    GameScreen gameScreen;
    screen.WarmUp(3);
    drawing_bench::TimeFrames(state, screen, drawing_bench::FrameWait::Pipelined, [] {});
    state.counters["uiBatches"] = screen.render().lastStats().overlayBatches;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  }
  engine::Assets::Clear();
}
BENCHMARK(BM_UiScreenDraw)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
