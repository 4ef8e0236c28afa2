/*
 * Builds the JSON description of the rendered sprites, in the order they are given. Size comes
 * from the rendered image, while name, border and pivot come from the definition it points to,
 * which must still be alive.
 */
#include "tools/icons/src/Manifest.h"

#include <cmath>

namespace icons {
namespace {

// Three decimals keep the file short and stable between compilers.
double Rounded(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

}  // namespace

nlohmann::ordered_json Manifest(const std::vector<RenderedSprite>& sprites) {
  nlohmann::ordered_json entries = nlohmann::ordered_json::object();
  for (const RenderedSprite& sprite : sprites) {
    const SpriteDef& def = *sprite.def;
    nlohmann::ordered_json entry;
    entry["file"] = def.name + ".png";
    entry["size"] = {sprite.image.width, sprite.image.height};
    if (def.border) {
      entry["border"] = {{"left", def.border->left},
                         {"top", def.border->top},
                         {"right", def.border->right},
                         {"bottom", def.border->bottom}};
    }
    // Border and pivot are left out when unset, so readers must treat both keys as optional.
    if (def.pivot) entry["pivot"] = {Rounded(def.pivot->x), Rounded(def.pivot->y)};
    // Names act as keys: a repeated name would replace the earlier entry.
    entries[def.name] = entry;
  }
  return {{"sprites", entries}};
}

}  // namespace icons
