#include "engine/physics/LayerMask.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

std::array<std::string, LayerMask::kLayerCount>& Names() {
  static std::array<std::string, LayerMask::kLayerCount> names = [] {
    std::array<std::string, LayerMask::kLayerCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}

}  // namespace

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

int LayerMask::NameToLayer(std::string_view layerName) {
  if (layerName.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kLayerCount; ++i) {
    if (names[static_cast<std::size_t>(i)] == layerName) return i;
  }
  return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
  static const std::string none;
  if (layer < 0 || layer >= kLayerCount) return none;
  return Names()[static_cast<std::size_t>(layer)];
}

void LayerMask::SetLayerNames(const std::array<std::string, kLayerCount>& names) { Names() = names; }

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) {
    Log::Error("LayerMask.SetLayerName: layer " + std::to_string(layer) + " is outside 0…31");
    return;
  }
  Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

}  // namespace engine
