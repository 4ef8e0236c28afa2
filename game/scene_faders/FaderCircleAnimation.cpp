/*
 * Covers the screen by scaling and fading a set of images in parallel, and uncovers it the same
 * way in reverse. Show and Hide each join all their tweens into one fresh sequence, whose
 * completion calls back once the longest tween is done. Hide then resets the images to zero scale
 * and alpha, the state from which the next Show grows them.
 */
#include "game/scene_faders/FaderCircleAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Vellum::SceneFaders {

// The returned reference points into animationSequence, so it holds only until the next Restart
// replaces the sequence there.
engine::Sequence& FaderCircleAnimation::Restart() {
  if (animationSequence) animationSequence->Kill(false);
  animationSequence = engine::tween::NewSequence();
  return *animationSequence;
}

void FaderCircleAnimation::Show(std::function<void()> callback) {
  engine::Sequence& sequence = Restart();
  for (const AnimationData& item : animationItems) {
    if (!item.image) continue;
    sequence.Join(engine::tween::Scale(item.image->transform(), item.showScaleSize, item.showScaleDuration)
                      .SetEase(item.scaleEase));
    if (item.showFadeOut) {
      // Two loops of half the duration keep the total at showFadeDuration: 0.6 gives 0.3 up and
      // 0.3 back to the alpha it started from.
      sequence.Join(engine::tween::Fade(*item.image, 1.0f, item.showFadeDuration * 0.5f)
                        .SetEase(item.fadeEase)
                        .SetLoops(2, engine::LoopType::Yoyo));
    } else {
      sequence.Join(engine::tween::Fade(*item.image, 1.0f, item.showFadeDuration).SetEase(item.fadeEase));
    }
  }
  sequence.OnComplete([callback = std::move(callback)] {
    if (callback) callback();
  });
}

void FaderCircleAnimation::Hide(std::function<void()> callback) {
  engine::Sequence& sequence = Restart();
  for (const AnimationData& item : animationItems) {
    if (!item.image) continue;
    // The scale is set to the covered size first, so shrinking starts there even if a killed Show
    // left the image half grown. The alpha is not reset and fades from its present value.
    item.image->transform().SetLocalScale(glm::vec3(item.showScaleSize));
    sequence.Join(engine::tween::Scale(item.image->transform(), item.hideScaleSize, item.hideScaleDuration)
                      .SetEase(item.scaleEase));
    sequence.Join(engine::tween::Fade(*item.image, 0.0f, item.hideFadeDuration).SetEase(item.fadeEase));
  }
  sequence.OnComplete([this, callback = std::move(callback)] {
    if (callback) callback();
    // hideScaleSize need not be 0, so the images are brought to zero here after the callback has
    // run.
    HideImmediatelyInternal();
  });
}

void FaderCircleAnimation::ShowImmediately() {
  gameObject().SetActive(true);
  ShowImmediatelyInternal();
}

void FaderCircleAnimation::HideImmediately() {
  gameObject().SetActive(false);
  HideImmediatelyInternal();
}

void FaderCircleAnimation::ShowImmediatelyInternal() {
  for (const AnimationData& item : animationItems) {
    if (!item.image) continue;
    item.image->transform().SetLocalScale(glm::vec3(item.showScaleSize));
    item.image->SetAlpha(1.0f);
  }
  if (logo) logo->transform().SetLocalScale(glm::vec3(0.0f));
}

void FaderCircleAnimation::HideImmediatelyInternal() {
  for (const AnimationData& item : animationItems) {
    if (!item.image) continue;
    item.image->transform().SetLocalScale(glm::vec3(0.0f));
    item.image->SetAlpha(0.0f);
  }
}

}  // namespace Vellum::SceneFaders
