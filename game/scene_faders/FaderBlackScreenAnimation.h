#pragma once
// FaderBlackScreenAnimation: a black image that fades in and out, with a "Loading" label whose
// dots count up while the screen is being covered.

#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scene_faders/BaseSceneFaderAnimation.h"

namespace Vellum::SceneFaders {

class FaderBlackScreenAnimation final : public BaseSceneFaderAnimation {
 public:
  float fadeTime = 0.5f;  ///< seconds of every fade
  engine::Ease fadeEase = engine::kDefaultEase;
  engine::Ref<engine::Image> fadeImage;
  engine::Ref<engine::CanvasGroup> loadingTextCanvas;
  engine::Ref<engine::Text> loadingText;
  std::string loadingTextStr = "Loading";
  float dotsSpeed = 1.0f;  ///< dot steps per second

  void Show(std::function<void()> callback) override;
  void Hide(std::function<void()> callback) override;
  void ShowImmediately() override;
  void HideImmediately() override;

  void Fields(engine::FieldVisitor& f) override {
    f("fadeTime", fadeTime);
    f("fadeEase", fadeEase);
    f("fadeImage", fadeImage);
    f("loadingTextCanvas", loadingTextCanvas);
    f("loadingText", loadingText);
    f("loadingTextStr", loadingTextStr);
    f("dotsSpeed", dotsSpeed);
  }

 private:
  void LoadingText();
};

}  // namespace Vellum::SceneFaders
