#pragma once
// FaderCircleAnimation: images (concentric circles, say) that grow and fade in together to cover
// the screen, then shrink and fade out together to uncover it. One sequence runs at a time; a
// new call kills the running one, whose callback then never comes.

#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "game/scene_faders/BaseSceneFaderAnimation.h"

namespace Vellum::SceneFaders {

class FaderCircleAnimation final : public BaseSceneFaderAnimation {
 public:
  struct AnimationData {
    engine::Ref<engine::Image> image;
    float showScaleSize = 0.0f;  ///< uniform scale when covered
    float hideScaleSize = 0.0f;  ///< uniform scale it goes to while uncovering
    float showScaleDuration = 0.0f;
    float hideScaleDuration = 0.0f;
    float showFadeDuration = 0.0f;
    float hideFadeDuration = 0.0f;
    bool showFadeOut = false;  ///< covering flashes the image in and out instead of keeping it
    engine::Ease scaleEase = engine::kDefaultEase;
    engine::Ease fadeEase = engine::kDefaultEase;

    void Fields(engine::FieldVisitor& f) {
      f("image", image);
      f("showScaleSize", showScaleSize);
      f("hideScaleSize", hideScaleSize);
      f("showScaleDuration", showScaleDuration);
      f("hideScaleDuration", hideScaleDuration);
      f("showFadeDuration", showFadeDuration);
      f("hideFadeDuration", hideFadeDuration);
      f("showFadeOut", showFadeOut);
      f("scaleEase", scaleEase);
      f("fadeEase", fadeEase);
    }
  };

  std::vector<AnimationData> animationItems;
  /// Only the immediate cover touches it: it is shrunk to nothing.
  engine::Ref<engine::Image> logo;

  void Show(std::function<void()> callback) override;
  void Hide(std::function<void()> callback) override;
  void ShowImmediately() override;
  void HideImmediately() override;
  void Fields(engine::FieldVisitor& f) override {
    f("animationItems", animationItems);
    f("logo", logo);
  }

 private:
  void ShowImmediatelyInternal();
  void HideImmediatelyInternal();
  engine::Sequence& Restart();

  std::optional<engine::Sequence> animationSequence;
};

}  // namespace Vellum::SceneFaders
