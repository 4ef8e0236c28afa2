#pragma once
// SquareFaderAnimation: the grid of cells that FaderRandomSquareAnimation and
// FaderWaveSquareAnimation fade in and out a few cells per frame; they differ only in the order
// of the cells. The grid is made once, when the fader wakes, for the screen size of that moment.

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "game/scene_faders/BaseSceneFaderAnimation.h"

namespace Vellum::SceneFaders {

class SquareFaderAnimation : public BaseSceneFaderAnimation {
 public:
  /// Cell templates, used in turn (two make a checkerboard).
  std::vector<engine::Ref<engine::Image>> horizontalPartPrefabs;
  /// One row of cells.
  engine::Ref<engine::HorizontalLayoutGroup> verticalPartPrefab;
  engine::Ref<engine::Transform> partParrent;
  /// Cells started per frame, as a share of the number of rows.
  float partsPerIterationCoef = 0.1f;
  /// Size of a cell in screen pixels.
  float partCountCoef = 0.0f;
  engine::Ref<engine::CanvasGroup> loadingText;

  void Awake() override;
  void Show(std::function<void()> callback) override;
  void Hide(std::function<void()> callback) override;
  void ShowImmediately() override;
  void HideImmediately() override;
  void Fields(engine::FieldVisitor& f) override {
    f("horizontalPartPrefabs", horizontalPartPrefabs);
    f("verticalPartPrefab", verticalPartPrefab);
    f("partParrent", partParrent);
    f("partsPerIterationCoef", partsPerIterationCoef);
    f("partCountCoef", partCountCoef);
    f("loadingText", loadingText);
  }

  /// The cells, in the order of the last animation.
  const std::vector<engine::Ref<engine::Image>>& cells() const { return parts; }
  int cellsPerFrame() const { return partsPerIteration; }

 protected:
  /// Puts parts in the order the cells fade in.
  virtual void OrderParts() = 0;

  std::vector<engine::Ref<engine::Image>> parts;

 private:
  void Generate();
  engine::Routine CellRoutine(float alpha, std::function<void()> callback);
  void SetImmediately(float alpha);

  int partsPerIteration = 1;
};

}  // namespace Vellum::SceneFaders
