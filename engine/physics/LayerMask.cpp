#include "engine/physics/LayerMask.h"

#include "engine/core/Log.h"

namespace engine {

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
  int mask = 0;
  for (std::string_view name : layerNames) {
    const int layer = NameToLayer(name);
    if (layer < 0) {
      Log::Warning("LayerMask.GetMask: no layer is named '" + std::string(name) + "'; it is left out of the mask");
      continue;
    }
    mask |= static_cast<int>(1u << layer);
  }
  return mask;
}

}  // namespace engine
