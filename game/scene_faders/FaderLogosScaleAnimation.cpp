/*
 * Runs both directions through one staggered routine that differs only in target scale and
 * duration: scale 1 covers, scale 0 uncovers. Show and Hide first stop the tasks already running
 * on this object, so two routines don't pull the logos in opposite directions. The immediate
 * variants skip the routine and write the scale directly.
 */
#include "game/scene_faders/FaderLogosScaleAnimation.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/Tweens.h"

namespace Vellum::SceneFaders {

void FaderLogosScaleAnimation::Show(std::function<void()> callback) {
  engine::StopAllTasks(*this);
  engine::StartTask(*this, AnimateAllItemsScale(glm::vec3(1.0f), itemAppearTime, std::move(callback)));
}

void FaderLogosScaleAnimation::Hide(std::function<void()> callback) {
  engine::StopAllTasks(*this);
  engine::StartTask(*this, AnimateAllItemsScale(glm::vec3(0.0f), itemHideTime, std::move(callback)));
}

void FaderLogosScaleAnimation::ShowImmediately() {
  gameObject().SetActive(true);
  SetAllItemsScale(glm::vec3(1.0f));
}

void FaderLogosScaleAnimation::HideImmediately() { SetAllItemsScale(glm::vec3(0.0f)); }

void FaderLogosScaleAnimation::SetAllItemsScale(const glm::vec3& targetScale) {
  // Stopping at i = 1 leaves a list of zero or one logo alone and keeps i - 1 from wrapping.
  for (std::size_t i = items.size(); i > 1; --i) {
    const auto j = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(i)));
    std::swap(items[i - 1], items[j]);
  }
  for (const engine::Ref<engine::Transform>& item : items) {
    if (!item) continue;
    engine::tween::Kill(*item);
    item->SetLocalScale(targetScale);
  }
}

engine::Routine FaderLogosScaleAnimation::AnimateAllItemsScale(glm::vec3 targetScale, float time,
                                                               std::function<void()> callback) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    // An empty slot still uses up its delay.
    co_await engine::WaitForSeconds{itemAnimationDelay};
    if (engine::Transform* item = items[i].get()) {
      engine::tween::Kill(*item);
      engine::tween::Scale(*item, targetScale, time).SetEase(itemAnimationEase);
    }
  }
  // The last logo has only just started, so its whole duration is waited out: 10 logos at 0.1 s
  // with a time of 1 s reach the callback after about 2 s.
  co_await engine::WaitForSeconds{time};
  if (callback) callback();
}

}  // namespace Vellum::SceneFaders
