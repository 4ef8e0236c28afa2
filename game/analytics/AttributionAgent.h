#pragma once
// The attribution SDK's presence in the scene: the SDK needs a scene object to live on.

#include "engine/core/Component.h"

namespace Vellum::Analytics {

class AttributionAgent final : public engine::Component {};

}  // namespace Vellum::Analytics
