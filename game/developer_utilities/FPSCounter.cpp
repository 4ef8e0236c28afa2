/*
 * Shows the frame rate from the engine's smoothed frame time, taking a new value when a countdown
 * runs out but setting the label on every update.
 */
#include "game/developer_utilities/FPSCounter.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Format.h"

namespace Vellum::DeveloperUtilities {

void FPSCounter::OnValidate() {
  if (!fpsText) fpsText = GetComponent<engine::Text>();
}

void FPSCounter::Update() {
  const float dt = engine::Time::smoothDeltaTime();
  if (timer <= 0.0f) {
    timer = refresh;
  } else {
    timer -= dt;
  }
  // A zero dt keeps the last value; 0.016 s gives 62.5, cut to 62.
  if (timer <= 0.0f && dt > 0.0f) averageFramerate = std::trunc(1.0f / dt);
  if (fpsText) fpsText->SetText(engine::Format(DisplayFormat, static_cast<int>(averageFramerate)));
}

void FPSCounter::Fields(engine::FieldVisitor& f) {
  f("fpsText", fpsText);
  f("timer", timer);
  f("refresh", refresh);
}

}  // namespace Vellum::DeveloperUtilities
