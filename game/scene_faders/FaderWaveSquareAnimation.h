#pragma once
// FaderWaveSquareAnimation: the square grid fading in and out as a wave that spreads from a
// random point of the screen.

#include "game/scene_faders/SquareFaderAnimation.h"

namespace Vellum::SceneFaders {

class FaderWaveSquareAnimation final : public SquareFaderAnimation {
 protected:
  void OrderParts() override;
};

}  // namespace Vellum::SceneFaders
