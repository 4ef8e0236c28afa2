#pragma once
// CloudStartPos: a cloud of the cloud fader with its covering anchored x.

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Vellum::SceneFaders {

struct CloudStartPos {
  engine::Ref<engine::Image> cloud;
  float startPosX = 0.0f;
};

}  // namespace Vellum::SceneFaders
