#pragma once
// Manifest: sprites.json, which tells the game each sprite's file, pixel size, 9-slice border and
// pivot, so that UI code never hard-codes them.

#include <nlohmann/json.hpp>

#include "tools/icons/src/SpriteList.h"

namespace icons {

/// {"sprites": {name: {"file", "size": [w, h], "border": {...}?, "pivot": [x, y]?}}}.
nlohmann::ordered_json Manifest(const std::vector<RenderedSprite>& sprites);

}  // namespace icons
