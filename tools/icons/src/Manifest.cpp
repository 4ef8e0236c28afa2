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
    const SpriteSpec& spec = *sprite.spec;
    nlohmann::ordered_json entry;
    entry["file"] = spec.name + ".png";
    entry["size"] = {sprite.image.width, sprite.image.height};
    if (spec.border) {
      entry["border"] = {{"left", spec.border->left},
                         {"top", spec.border->top},
                         {"right", spec.border->right},
                         {"bottom", spec.border->bottom}};
    }
    if (spec.pivot) entry["pivot"] = {Rounded(spec.pivot->x), Rounded(spec.pivot->y)};
    entries[spec.name] = entry;
  }
  return {{"sprites", entries}};
}

}  // namespace icons
