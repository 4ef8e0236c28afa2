#pragma once
// LevelsProgressUI: the row of level markers shown before a run: the levels of the current
// cycle already passed, the current one (pulsing) and those ahead. Hidden once the run starts.

#include <vector>

#include "game/ui/progress/LevelInProgressBarUI.h"

namespace Vellum::UI {

class LevelsProgressUI : public engine::Component {
 public:
  /// Marker for every position but the last.
  engine::Ref<LevelInProgressBarUI> commonLevelPrefab;
  /// Marker for the last position of the cycle.
  engine::Ref<LevelInProgressBarUI> lastLevelPrefab;
  int levelsCount = 7;
  std::vector<engine::Ref<LevelInProgressBarUI>> levels;

  /// Builds the row, then follows the level loads and the run start.
  void Start() override;
  void CreateLevels();
  void Refresh(int sceneId);
  /// Marks each marker from the stored level, then shows the row.
  void Refresh();
  void Show();
  void Hide();

  void Fields(engine::FieldVisitor& f) override;
};

}  // namespace Vellum::UI
