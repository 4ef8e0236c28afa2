#pragma once
// MipChain: the smaller copies of an image a filtered texture is sampled from when drawn small,
// made on the CPU. Asking the GPU for them costs little on a phone, but a software rasteriser
// compiles a blit shader for its first mipmap, a stall of a fifth of a second in the frame that
// first shows a texture.

#include <vector>

#include "engine/render/Bitmap.h"

namespace engine {

/// Levels 1, 2, ... down to 1 × 1: each half the size of the one above (rounded down, at least
/// 1, as GL sizes them), each pixel the rounded mean of the 2 × 2 pixels above it. The last row
/// or column of an odd side is left out; a side of one pixel is read twice.
std::vector<Bitmap> MipLevelsBelow(const Bitmap& image);

}  // namespace engine
