#pragma once
// RewardOffer: what the win and lose reward screens share: a reward button, and a no-thanks
// button revealed a while after the screen shows; the screen's own leave button (continue or
// restart) shows only once the reward is granted.

#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "game/core/TaskItem.h"

namespace Vellum::UI::RewardOffer {

/// The offer: reward on and usable, no-thanks and leave off, no-thanks revealed after delay
/// seconds of game time (the pending reveal goes to revealTask).
void Show(engine::Component& host, engine::Button* reward, engine::Button* noThanks, engine::Button* leave, float delay,
          std::shared_ptr<TaskItem>& revealTask);
/// The reward is granted: leave on, reward and no-thanks off, the reveal cancelled.
void Grant(engine::Button* reward, engine::Button* noThanks, engine::Button* leave,
           const std::shared_ptr<TaskItem>& revealTask);

}  // namespace Vellum::UI::RewardOffer
