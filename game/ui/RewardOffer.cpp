/*
 * Moves three buttons between an open offer and a granted reward by switching their whole game
 * objects on and off.
 */
#include "game/ui/RewardOffer.h"

#include "engine/core/GameObject.h"
#include "game/core/TaskTemplate.h"

namespace Vellum::UI::RewardOffer {
namespace {

void SetShown(engine::Button* button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

}  // namespace

void Show(engine::Component& host, engine::Button* reward, engine::Button* noThanks, engine::Button* leave, float delay,
          std::shared_ptr<TaskItem>& revealTask) {
  if (reward) {
    reward->SetInteractable(true);
    SetShown(reward, true);
  }
  SetShown(noThanks, false);
  SetShown(leave, false);
  // The reveal runs later, so it keeps a Ref and looks the button up at that time instead of
  // holding a raw pointer.
  engine::Ref<engine::Button> later(noThanks);
  revealTask = TaskTemplate::WaitAndDoTask(host, delay, [later] { SetShown(later.get(), true); });
}

void Grant(engine::Button* reward, engine::Button* noThanks, engine::Button* leave,
           const std::shared_ptr<TaskItem>& revealTask) {
  SetShown(leave, true);
  SetShown(reward, false);
  // A reveal still pending would bring no-thanks back after the offer is gone; one that has
  // already happened is undone by the next line.
  if (revealTask) revealTask->Stop();
  SetShown(noThanks, false);
}

}  // namespace Vellum::UI::RewardOffer
