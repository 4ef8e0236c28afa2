#pragma once
// Level of detail: which of a mesh's detail levels an object draws, from how tall its bounds
// look on the camera's screen.

#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

class Camera;

/// The share of the screen's height the bounds span as seen by the camera (their diagonal at
/// their centre's distance); large when the camera is inside them.
float ScreenShare(const Camera& camera, const Bounds& bounds);

/// 0 for full detail; i + 1 when the share is below screenSizes[i] (sizes in falling order).
int SelectDetailLevel(float screenShare, const std::vector<float>& screenSizes);

}  // namespace engine
