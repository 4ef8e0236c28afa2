// UI costs that scale with the screen's contents: finding the element under the pointer, one
// frame of pointer dispatch with nested layout groups, and label formatting.

#include <benchmark/benchmark.h>

#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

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

}  // namespace
