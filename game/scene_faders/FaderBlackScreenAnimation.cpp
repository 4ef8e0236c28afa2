/*
 * Covers and uncovers the screen by fading one image's alpha, and reports back when that image's
 * tween completes. The label's dots are driven by the covering tween's updates, so they stop
 * changing once the cover is complete. The immediate variants set the same end values without a
 * tween or callback.
 */
#include "game/scene_faders/FaderBlackScreenAnimation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace Vellum::SceneFaders {

void FaderBlackScreenAnimation::Show(std::function<void()> callback) {
  if (!fadeImage || !loadingTextCanvas) return;
  // The label is at full alpha from the first frame, while the image still fades in.
  loadingTextCanvas->SetAlpha(1.0f);
  engine::tween::Fade(*fadeImage, 1.0f, fadeTime)
      .SetEase(fadeEase)
      .OnUpdate([this] { LoadingText(); })
      .OnComplete([callback = std::move(callback)] {
        if (callback) callback();
      });
}

void FaderBlackScreenAnimation::Hide(std::function<void()> callback) {
  if (!fadeImage || !loadingTextCanvas) return;
  // Both fades last fadeTime, but only the image's one carries the callback.
  engine::tween::Fade(*loadingTextCanvas, 0.0f, fadeTime);
  engine::tween::Fade(*fadeImage, 0.0f, fadeTime).SetEase(fadeEase).OnComplete([callback = std::move(callback)] {
    if (callback) callback();
  });
}

void FaderBlackScreenAnimation::ShowImmediately() {
  gameObject().SetActive(true);
  if (fadeImage) {
    glm::vec4 colour = fadeImage->color();
    colour.a = 1.0f;
    fadeImage->SetColor(colour);
  }
  if (loadingTextCanvas) loadingTextCanvas->SetAlpha(1.0f);
}

void FaderBlackScreenAnimation::HideImmediately() {
  if (fadeImage) {
    glm::vec4 colour = fadeImage->color();
    colour.a = 0.0f;
    fadeImage->SetColor(colour);
  }
  if (loadingTextCanvas) loadingTextCanvas->SetAlpha(0.0f);
}

void FaderBlackScreenAnimation::LoadingText() {
  if (!loadingText) return;
  // The remainder lies between 0 and 4, so flooring gives 0 to 3 dots: 6.5 seconds at speed 1
  // leaves 2.5, hence two. A negative dotsSpeed gives negative values, which the clamp below turns
  // into no dots instead of a huge string length.
  const auto dots = static_cast<int>(std::floor(std::fmod(engine::Time::time() * dotsSpeed, 4.0)));
  loadingText->SetText(loadingTextStr + std::string(static_cast<std::size_t>(std::max(dots, 0)), '.'));
}

}  // namespace Vellum::SceneFaders
