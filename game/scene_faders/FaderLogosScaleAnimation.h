#pragma once
// FaderLogosScaleAnimation: logos that pop in one after another to cover the screen and pop out
// one after another to uncover it. Their order is shuffled at every immediate show or hide and
// kept for the animations after it.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Routine.h"
#include "engine/tween/Ease.h"
#include "game/scene_faders/BaseSceneFaderAnimation.h"

namespace Vellum::SceneFaders {

class FaderLogosScaleAnimation final : public BaseSceneFaderAnimation {
 public:
  std::vector<engine::Ref<engine::Transform>> items;
  float itemAppearTime = 1.0f;      ///< seconds of one logo's grow
  float itemHideTime = 1.0f;        ///< seconds of one logo's shrink
  float itemAnimationDelay = 0.1f;  ///< wait before each logo starts
  engine::Ease itemAnimationEase = engine::Ease::InOutCubic;

  void Show(std::function<void()> callback) override;
  void Hide(std::function<void()> callback) override;
  void ShowImmediately() override;
  void HideImmediately() override;
  void Fields(engine::FieldVisitor& f) override {
    f("items", items);
    f("itemAppearTime", itemAppearTime);
    f("itemHideTime", itemHideTime);
    f("itemAnimationDelay", itemAnimationDelay);
    f("itemAnimationEase", itemAnimationEase);
  }

 private:
  void SetAllItemsScale(const glm::vec3& targetScale);
  engine::Routine AnimateAllItemsScale(glm::vec3 targetScale, float time, std::function<void()> callback);
};

}  // namespace Vellum::SceneFaders
