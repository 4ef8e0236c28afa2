#pragma once
// FaderUpToDownAnimation: a panel slides down from the top to cover the screen; to uncover it, a
// second panel in the covering place slides out at the bottom. Anchored y 0 is each panel's
// off-screen place; the y each has when the fader wakes is its covering place.

#include <functional>

#include "engine/core/Ref.h"
#include "engine/tasks/Routine.h"
#include "engine/ui/RectTransform.h"
#include "game/scene_faders/BaseSceneFaderAnimation.h"

namespace Vellum::SceneFaders {

class FaderUpToDownAnimation final : public BaseSceneFaderAnimation {
 public:
  engine::Ref<engine::RectTransform> upImage;
  engine::Ref<engine::RectTransform> downImage;
  float animationTime = 0.0f;  ///< a slide takes half of it

  void Awake() override;
  void Show(std::function<void()> callback) override;
  void Hide(std::function<void()> callback) override;
  void ShowImmediately() override;
  void HideImmediately() override;
  void Fields(engine::FieldVisitor& f) override {
    f("upImage", upImage);
    f("downImage", downImage);
    f("animationTime", animationTime);
  }

 private:
  engine::Routine ShowRoutine(std::function<void()> callback);
  engine::Routine HideRoutine(std::function<void()> callback);
  void PlaceAtStart();

  float upImageStartY = 0.0f;
  float downImageStartY = 0.0f;
  float upImageTargetY = 0.0f;
  float downImageTargetY = 0.0f;
};

}  // namespace Vellum::SceneFaders
