#pragma once
// ContactSheet: every sprite on a dark and on a light background, at the sizes the game shows
// them, for checking the set by eye. White sprites are tinted dark on the light background, as
// the UI would show them there.

#include <vector>

#include "tools/icons/src/SpriteList.h"

namespace icons {

/// One row per background; each sprite is shown large, and small beside it.
Image ContactSheet(const std::vector<RenderedSprite>& sprites);

/// The sprite at full size on the dark background, for a close look at one icon.
Image Preview(const RenderedSprite& sprite);

}  // namespace icons
