#pragma once
// FaderWaveAnimation: horizontal stripes that fill in from alternating sides to cover the
// screen and empty again to uncover it. The stripes are made once, when the fader wakes.

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tasks/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "game/scene_faders/BaseSceneFaderAnimation.h"

namespace Vellum::SceneFaders {

class FaderWaveAnimation final : public BaseSceneFaderAnimation {
 public:
  /// Stripe templates, used in turn.
  std::vector<engine::Ref<engine::Image>> wavePrefabs;
  engine::Ref<engine::VerticalLayoutGroup> waveParrent;
  float animationTime = 0.0f;
  float waveCount = 0.0f;  ///< stripes, rounded up
  engine::Ref<engine::CanvasGroup> loadingText;

  void Awake() override;
  void Show(std::function<void()> callback) override;
  void Hide(std::function<void()> callback) override;
  void ShowImmediately() override;
  void HideImmediately() override;
  void Fields(engine::FieldVisitor& f) override {
    f("wavePrefabs", wavePrefabs);
    f("waveParrent", waveParrent);
    f("animationTime", animationTime);
    f("waveCount", waveCount);
    f("loadingText", loadingText);
  }

  const std::vector<engine::Ref<engine::Image>>& stripes() const { return parts; }

 private:
  void Generate();
  engine::Routine FillRoutine(float target, std::function<void()> callback);
  void SetImmediately(float amount);

  std::vector<engine::Ref<engine::Image>> parts;
};

}  // namespace Vellum::SceneFaders
