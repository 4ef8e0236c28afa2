/*
 * Covers and uncovers with two panels that trade places while standing still. Awake records where
 * each covers the screen; Show slides upImage there and then lets downImage take over, while Hide
 * slides downImage away and puts upImage back at its waiting place. Each routine therefore leaves
 * the panels ready for the opposite one.
 */
#include "game/scene_faders/FaderUpToDownAnimation.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/Tweens.h"

namespace Vellum::SceneFaders {
namespace {

void SetY(engine::RectTransform& panel, float y) { panel.SetAnchoredPosition({panel.anchoredPosition().x, y}); }

}  // namespace

void FaderUpToDownAnimation::Awake() {
  // Must be read before a slide or SetY moves the panel, since the recorded y is the target of
  // later shows.
  if (upImage) upImageStartY = upImage->anchoredPosition().y;
  if (downImage) downImageStartY = downImage->anchoredPosition().y;
}

void FaderUpToDownAnimation::Show(std::function<void()> callback) {
  engine::StopAllTasks(*this);
  engine::StartTask(*this, ShowRoutine(std::move(callback)));
}

void FaderUpToDownAnimation::Hide(std::function<void()> callback) {
  engine::StopAllTasks(*this);
  engine::StartTask(*this, HideRoutine(std::move(callback)));
}

engine::Routine FaderUpToDownAnimation::ShowRoutine(std::function<void()> callback) {
  if (upImage) engine::tween::AnchorPosY(*upImage, upImageStartY, animationTime * 0.5f);
  // The tween runs on its own, so the routine waits exactly as long as the slide: an animationTime
  // of 2 gives 1 s.
  co_await engine::WaitForSeconds{animationTime * 0.5f};
  // downImage is in place before upImage is switched off, with no wait between, so the cover has
  // no gap.
  if (downImage) SetY(*downImage, downImageStartY);
  if (upImage) upImage->gameObject().SetActive(false);
  co_await engine::NextFrame{};
  if (callback) callback();
}

engine::Routine FaderUpToDownAnimation::HideRoutine(std::function<void()> callback) {
  if (downImage) engine::tween::AnchorPosY(*downImage, downImageTargetY, animationTime * 0.5f);
  co_await engine::WaitForSeconds{animationTime * 0.5f};
  if (upImage) {
    SetY(*upImage, upImageTargetY);
    upImage->gameObject().SetActive(true);
  }
  // The callback runs one frame after the panels are swapped.
  co_await engine::NextFrame{};
  if (callback) callback();
}

void FaderUpToDownAnimation::PlaceAtStart() {
  if (upImage) SetY(*upImage, upImageStartY);
  if (downImage) SetY(*downImage, downImageStartY);
}

void FaderUpToDownAnimation::ShowImmediately() {
  gameObject().SetActive(true);
  engine::StopAllTasks(*this);
  PlaceAtStart();
  if (upImage) upImage->gameObject().SetActive(false);
}

void FaderUpToDownAnimation::HideImmediately() {
  engine::StopAllTasks(*this);
  PlaceAtStart();
  if (downImage) downImage->gameObject().SetActive(false);
}

}  // namespace Vellum::SceneFaders
