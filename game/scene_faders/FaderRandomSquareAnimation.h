#pragma once
// FaderRandomSquareAnimation: a grid of squares that fades in and out cell by cell in a new
// random order every time.

#include "game/scene_faders/SquareFaderAnimation.h"

namespace Vellum::SceneFaders {

class FaderRandomSquareAnimation final : public SquareFaderAnimation {
 protected:
  void OrderParts() override;
};

}  // namespace Vellum::SceneFaders
