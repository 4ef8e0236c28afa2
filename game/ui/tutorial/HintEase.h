#pragma once
// The easing every hint animation shares: the task library's smooth ease-in-out.

#include "game/core/Settings.h"
#include "game/core/TaskTemplate.h"

namespace Vellum::UI {

/// Ease-in-out, optionally forward and back, after a delay.
inline Settings HintEase(bool pingPong = false, float delay = 0.0f) {
  return Settings(false, delay, pingPong, false, 0.0f, TaskTemplate::EaseInOutCurve());
}

}  // namespace Vellum::UI
