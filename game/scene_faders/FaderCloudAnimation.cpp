/*
 * Slides clouds between anchored x 0 and the x recorded for each in Awake, while the background
 * and label fade. Awake must therefore run before any cover or uncover, as the routines walk the
 * recorded lists and not the part lists. Show and Hide share one routine that starts the tweens,
 * waits and calls back; the immediate variants write the end values directly.
 */
#include "game/scene_faders/FaderCloudAnimation.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace Vellum::SceneFaders {
namespace {

void Record(const std::vector<engine::Ref<engine::Image>>& parts, std::vector<CloudStartPos>& into) {
  // Clearing first keeps a second recording from listing a cloud twice.
  into.clear();
  for (const engine::Ref<engine::Image>& cloud : parts) {
    if (cloud) into.push_back({cloud, cloud->rectTransform().anchoredPosition().x});
  }
}

void SetX(engine::RectTransform& rt, float x) { rt.SetAnchoredPosition({x, rt.anchoredPosition().y}); }

}  // namespace

void FaderCloudAnimation::Awake() {
  Record(leftParts, startLeftPartPos);
  Record(rightParts, startRightPartPos);
}

void FaderCloudAnimation::Show(std::function<void()> callback) {
  // Stopping the earlier routine also drops its callback if it was still waiting.
  engine::StopAllTasks(*this);
  engine::StartTask(*this, CloudRoutine(false, std::move(callback)));
}

void FaderCloudAnimation::Hide(std::function<void()> callback) {
  engine::StopAllTasks(*this);
  engine::StartTask(*this, CloudRoutine(true, std::move(callback)));
}

// The callback is taken by value so that it lives in the coroutine's own frame across the wait.
engine::Routine FaderCloudAnimation::CloudRoutine(bool hiding, std::function<void()> callback) {
  const float alpha = hiding ? 0.0f : 1.0f;
  if (bgImage) {
    // Stopping the task does not end the tweens it started, so each target's old tween is killed
    // before a new one begins.
    engine::tween::Kill(*bgImage);
    engine::tween::Fade(*bgImage, alpha, minMaxMoveTime.y);
  }
  if (loadingText) {
    engine::tween::Kill(*loadingText);
    engine::tween::Fade(*loadingText, alpha, minMaxMoveTime.y);
  }
  for (const std::vector<CloudStartPos>* side : {&startLeftPartPos, &startRightPartPos}) {
    for (const CloudStartPos& part : *side) {
      if (!part.cloud) continue;
      engine::RectTransform& rt = part.cloud->rectTransform();
      engine::tween::Kill(rt);  // a cancelled slide must not fight the new one
      engine::tween::AnchorPosX(rt, hiding ? 0.0f : part.startPosX,
                                engine::Random::Range(minMaxMoveTime.x, minMaxMoveTime.y));
    }
  }
  // No slide lasts longer than y, so one wait covers them all: with times 0.5 and 1.2 a cloud may
  // arrive after 0.8 seconds, but the callback comes after 1.2.
  co_await engine::WaitForSeconds{minMaxMoveTime.y};
  if (callback) callback();
}

void FaderCloudAnimation::SetImmediately(bool covered) {
  // A routine still waiting would otherwise call back later for a move that this call has
  // overtaken.
  engine::StopAllTasks(*this);
  const float alpha = covered ? 1.0f : 0.0f;
  if (bgImage) bgImage->SetAlpha(alpha);
  if (loadingText) loadingText->SetAlpha(alpha);
  for (const std::vector<CloudStartPos>* side : {&startLeftPartPos, &startRightPartPos}) {
    for (const CloudStartPos& part : *side) {
      if (part.cloud) SetX(part.cloud->rectTransform(), covered ? part.startPosX : 0.0f);
    }
  }
}

void FaderCloudAnimation::ShowImmediately() {
  gameObject().SetActive(true);
  SetImmediately(true);
}

void FaderCloudAnimation::HideImmediately() { SetImmediately(false); }

}  // namespace Vellum::SceneFaders
