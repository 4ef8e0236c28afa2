#include "engine/core/Layers.h"

#include "engine/core/Log.h"

namespace engine {

std::array<std::string, 32>& Layers::Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    return n;
  }();
  return names;
}

int Layers::NameToLayer(std::string_view name) {
  const auto& names = Names();
  for (int i = 0; i < 32; ++i) {
    if (!name.empty() && names[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  static const std::string none;
  return layer >= 0 && layer < 32 ? Names()[static_cast<std::size_t>(layer)] : none;
}

void Layers::SetName(int layer, std::string name) {
  if (layer < 0 || layer > 31) {
    Log::Error("Layer " + std::to_string(layer) + " is outside 0…31; its name '" + name + "' is ignored");
    return;
  }
  Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

void Layers::Reset() {
  Names().fill({});
  Names()[0] = "Default";
}

}  // namespace engine
