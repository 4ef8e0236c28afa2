#pragma once
// The content's layer table, content/layers.json: the names of the layers and the pairs of
// layers whose colliders never touch (the collision matrix).
//
//   { "names": { "8": "Player", "10": "Track", ... },
//     "ignoredCollisions": [ ["Player", "Player"], ["ThrownRope", "Player"], ... ] }
//
// A pair names its two layers by name or number. An older table that is only the names
// ({"8": "Player", ...}) is read as well.

#include <string_view>

namespace engine {

/// Reads the whole table, names and matrix alike (the function is older than the matrix), in
/// place of what Layers (engine/core/Layers.h) held. Every error is logged with the file and the
/// entry and the rest is read; false when anything was wrong.
bool LoadLayerNames(std::string_view file = "layers.json");

}  // namespace engine
