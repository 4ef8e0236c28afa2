/*
 * Builds a grid of cells sized to the screen, then fades them a batch per frame in the order a
 * subclass chooses. Show and Hide differ only in the target alpha given to CellRoutine, which
 * reorders parts in place before walking it. The immediate variants stop that routine and apply
 * the alpha to every live cell without reordering. Generate has to run first, as it fills parts
 * and sets the batch size.
 */
#include "game/scene_faders/SquareFaderAnimation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Instantiate.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/Tweens.h"

namespace Vellum::SceneFaders {
namespace {

// Halves go to the even neighbour.
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

void SquareFaderAnimation::Awake() { Generate(); }

void SquareFaderAnimation::Generate() {
  parts.clear();
  if (horizontalPartPrefabs.empty() || !verticalPartPrefab || !partParrent || partCountCoef <= 0.0f) {
    engine::Log::Error(gameObject().name() +
                       ": a square fader needs cell templates, a row template, a parent and a "
                       "cell size above 0");
    return;
  }
  // A cell size of 100 on a width of 1080 gives 10.8, so 11 columns; a width of 250 gives 2.5, so
  // 2.
  const int columns = RoundHalfEven(engine::Screen::width() / static_cast<double>(partCountCoef));
  const int rows = RoundHalfEven(engine::Screen::height() / static_cast<double>(partCountCoef));
  // At least one a frame: a share of few rows could round to none, and the animation would
  // never step on.
  partsPerIteration = std::max(1, RoundHalfEven(static_cast<double>(partsPerIterationCoef) * rows));
  for (int r = 0; r < rows; ++r) {
    engine::HorizontalLayoutGroup& row = engine::Instantiate(*verticalPartPrefab, partParrent.get());
    // Neighbouring rows start on different templates: with two templates and three columns, row 0
    // takes 1, 0, 1 and row 1 takes 0, 1, 0.
    std::size_t k = r % 2 == 0 ? 1 : 0;
    for (int c = 0; c < columns; ++c) {
      // Wrapping before the look-up also covers a single template, where the starting index 1
      // would be out of range.
      k %= horizontalPartPrefabs.size();
      if (const engine::Image* prefab = horizontalPartPrefabs[k].get()) {
        parts.push_back(&engine::Instantiate(*prefab, &row.transform()));
      }
      ++k;
    }
  }
}

void SquareFaderAnimation::Show(std::function<void()> callback) {
  engine::StopAllTasks(*this);
  engine::StartTask(*this, CellRoutine(1.0f, std::move(callback)));
}

void SquareFaderAnimation::Hide(std::function<void()> callback) {
  engine::StopAllTasks(*this);
  engine::StartTask(*this, CellRoutine(0.0f, std::move(callback)));
}

engine::Routine SquareFaderAnimation::CellRoutine(float alpha, std::function<void()> callback) {
  // Must come before the loop, because a cell's position in parts decides the frame in which it
  // starts.
  OrderParts();
  if (loadingText) engine::tween::Fade(*loadingText, alpha, 0.3f);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (engine::Image* cell = parts[i].get()) {
      // A fade left from the opposite direction would compete with the new one.
      engine::tween::Kill(*cell);
      engine::tween::Fade(*cell, alpha, 0.1f);
    }
    // Index 0 passes the test too, so the first cell has a frame to itself: with 4 per iteration
    // the batches are cell 0, cells 1 to 4, then 5 to 8. The divisor must stay at least 1.
    if (i % static_cast<std::size_t>(partsPerIteration) == 0) co_await engine::NextFrame{};
  }
  if (callback) callback();
}

void SquareFaderAnimation::SetImmediately(float alpha) {
  engine::StopAllTasks(*this);
  if (loadingText) loadingText->SetAlpha(alpha);
  for (const engine::Ref<engine::Image>& cell : parts) {
    if (!cell) continue;
    engine::tween::Kill(*cell);
    engine::tween::Fade(*cell, alpha, 0.0f);
  }
}

void SquareFaderAnimation::ShowImmediately() {
  // The object may have been switched off, and its cells can't be seen until it is active.
  gameObject().SetActive(true);
  SetImmediately(1.0f);
}

void SquareFaderAnimation::HideImmediately() { SetImmediately(0.0f); }

}  // namespace Vellum::SceneFaders
