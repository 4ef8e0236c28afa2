#pragma once
// FaderCloudAnimation: clouds slide in from the left and right edges over a background that
// fades in, each at its own random pace; uncovering slides them back out (anchored x 0 is off
// screen, the x each has when the fader wakes covers).

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/tasks/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/scene_faders/BaseSceneFaderAnimation.h"
#include "game/scene_faders/CloudStartPos.h"

namespace Vellum::SceneFaders {

class FaderCloudAnimation final : public BaseSceneFaderAnimation {
 public:
  /// x: the quickest cloud slide; y: the slowest, and the length of the whole animation.
  glm::vec2 minMaxMoveTime{0.0f};
  std::vector<engine::Ref<engine::Image>> leftParts;
  std::vector<engine::Ref<engine::Image>> rightParts;
  engine::Ref<engine::Image> bgImage;
  engine::Ref<engine::CanvasGroup> loadingText;

  void Awake() override;
  void Show(std::function<void()> callback) override;
  void Hide(std::function<void()> callback) override;
  void ShowImmediately() override;
  void HideImmediately() override;
  void Fields(engine::FieldVisitor& f) override {
    f("minMaxMoveTime", minMaxMoveTime);
    f("leftParts", leftParts);
    f("rightParts", rightParts);
    f("bgImage", bgImage);
    f("loadingText", loadingText);
  }

 private:
  engine::Routine CloudRoutine(bool hiding, std::function<void()> callback);
  void SetImmediately(bool covered);

  std::vector<CloudStartPos> startLeftPartPos;
  std::vector<CloudStartPos> startRightPartPos;
};

}  // namespace Vellum::SceneFaders
