#pragma once
// BaseEndScreenUI: the common base of the win and lose screens.

#include "game/ui/AnimatedPanelsScreenUI.h"

namespace Vellum::UI {

class BaseEndScreenUI : public AnimatedPanelsScreenUI {};

}  // namespace Vellum::UI
