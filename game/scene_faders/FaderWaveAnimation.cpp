/*
 * Builds the stripes once from templates, then animates them all together by their fill amount, 1
 * for covered and 0 for open. Show and Hide share FillRoutine, which starts every tween at once
 * and waits one animationTime before the callback. The immediate variants share SetImmediately,
 * which also stops a running routine and its fill tweens so that they can't overwrite the new
 * amount.
 */
#include "game/scene_faders/FaderWaveAnimation.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/Tweens.h"

namespace Vellum::SceneFaders {

void FaderWaveAnimation::Awake() { Generate(); }

void FaderWaveAnimation::Generate() {
  parts.clear();
  // Zero or fewer stripes is accepted silently; the routines then still fade the text, wait and
  // call back.
  if (waveCount <= 0.0f) return;
  if (wavePrefabs.empty() || !waveParrent) {
    engine::Log::Error("FaderWaveAnimation on '" + gameObject().name() + "' needs stripe templates and a parent");
    return;
  }
  // A fractional count rounds up: 4.2 makes 5 stripes.
  const auto count = static_cast<int>(std::ceil(waveCount));
  std::size_t k = 0;
  for (int n = 1; n <= count; ++n) {
    if (const engine::Image* prefab = wavePrefabs[k].get()) {
      engine::Image& stripe = engine::Instantiate(*prefab, &waveParrent->transform());
      stripe.imageType = engine::ImageType::Filled;
      stripe.fillMethod = engine::FillMethod::Horizontal;
      // The side follows the template's index, not the stripe's: two templates give right, left,
      // right, left, while three give right, left, right, right.
      stripe.fillOrigin = k % 2 == 0 ? 1 : 0;  // even templates fill from the right edge
      parts.push_back(&stripe);
    }
    // Advances past an empty template too, so its turn yields no stripe and the total can be below
    // count.
    k = (k + 1) % wavePrefabs.size();
  }
}

void FaderWaveAnimation::Show(std::function<void()> callback) {
  engine::StopAllTasks(*this);
  engine::StartTask(*this, FillRoutine(1.0f, std::move(callback)));
}

void FaderWaveAnimation::Hide(std::function<void()> callback) {
  engine::StopAllTasks(*this);
  engine::StartTask(*this, FillRoutine(0.0f, std::move(callback)));
}

engine::Routine FaderWaveAnimation::FillRoutine(float target, std::function<void()> callback) {
  for (const engine::Ref<engine::Image>& part : parts) {
    if (!part) continue;
    // An earlier tween on the stripe would otherwise keep driving the fill towards its old target.
    engine::tween::Kill(*part);
    engine::tween::Fill(*part, target, animationTime).SetEase(engine::Ease::Linear);
  }
  if (loadingText) engine::tween::Fade(*loadingText, target, animationTime);
  co_await engine::WaitForSeconds{animationTime};
  if (callback) callback();
}

void FaderWaveAnimation::SetImmediately(float amount) {
  engine::StopAllTasks(*this);
  for (const engine::Ref<engine::Image>& part : parts) {
    if (!part) continue;
    engine::tween::Kill(*part);
    part->SetFillAmount(amount);
  }
  if (loadingText) loadingText->SetAlpha(amount);
}

void FaderWaveAnimation::ShowImmediately() {
  gameObject().SetActive(true);
  SetImmediately(1.0f);
}

void FaderWaveAnimation::HideImmediately() { SetImmediately(0.0f); }

}  // namespace Vellum::SceneFaders
