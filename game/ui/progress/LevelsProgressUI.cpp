/*
 * Builds a centred row of markers and colours it from the stored level. Start creates the markers
 * and refreshes them once, then subscribes: a level load refreshes and shows the row, a level
 * start hides it. The order of levels matches the positions from left to right, so an index there
 * can be compared directly with the current position.
 */
#include "game/ui/progress/LevelsProgressUI.h"

#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameC.h"
#include "game/core/SLS.h"

namespace Vellum::UI {
namespace {

// A marker without a RectTransform counts as zero wide.
float WidthOf(const LevelInProgressBarUI& marker) {
  const engine::RectTransform* rect = engine::AsRectTransform(&marker.transform());
  return rect ? rect->width() : 0.0f;
}

}  // namespace

void LevelsProgressUI::Start() {
  CreateLevels();
  if (GameC* game = GameC::Instance()) {
    // The cast picks the overload of Refresh that takes an int.
    game->OnLevelLoaded.Subscribe(this, static_cast<void (LevelsProgressUI::*)(int)>(&LevelsProgressUI::Refresh));
    game->OnLevelStarted.Subscribe(this, &LevelsProgressUI::Hide);
  }
}

void LevelsProgressUI::CreateLevels() {
  if (!commonLevelPrefab || !lastLevelPrefab || levelsCount < 1) {
    engine::Log::Error("The level row needs both marker templates and at least one marker", this);
    return;
  }
  const int n = levelsCount;
  const float totalWidth = WidthOf(*commonLevelPrefab) * static_cast<float>(n - 1) + WidthOf(*lastLevelPrefab);
  // Each marker gets an equal slot, even if the last one is wider. With 7 markers, a common width
  // of 100 and a last width of 170, the total is 770 and the step 110: the first sits at -330, the
  // sixth at 220 and the last at 330.
  const float step = totalWidth / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    const LevelInProgressBarUI& prefab = i < n - 1 ? *commonLevelPrefab : *lastLevelPrefab;
    LevelInProgressBarUI& marker = engine::Instantiate(prefab, &transform());
    const float x = i < n - 1 ? step * static_cast<float>(i) - totalWidth / 2 + step / 2 : totalWidth / 2 - step / 2;
    marker.transform().SetLocalPosition({x, 0.0f, 0.0f});
    levels.emplace_back(&marker);
  }
  Refresh();
}

void LevelsProgressUI::Refresh(int) { Refresh(); }

void LevelsProgressUI::Refresh() {
  const SaveLoadData* data = SLS::Data();
  const int level = data ? data->Game.Level.Value() : 1;
  // The remainder keeps the sign of the dividend, so a level below 1 marks nothing current.
  const int current = (level - 1) % levelsCount;
  // With 7 markers, level 9 gives current 1: the first is completed, the second active, the rest
  // inactive. Level 8 gives 0 and starts the row afresh.
  for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
    LevelInProgressBarUI* marker = levels[static_cast<std::size_t>(i)].get();
    if (!marker) continue;
    if (i < current) {
      marker->SetCompleted();
    } else if (i == current) {
      marker->SetActive();
    } else {
      marker->SetInactive();
    }
  }
  Show();
}

void LevelsProgressUI::Show() { gameObject().SetActive(true); }
void LevelsProgressUI::Hide() { gameObject().SetActive(false); }

void LevelsProgressUI::Fields(engine::FieldVisitor& f) {
  f("commonLevelPrefab", commonLevelPrefab);
  f("lastLevelPrefab", lastLevelPrefab);
  f("levelsCount", levelsCount);
}

}  // namespace Vellum::UI
