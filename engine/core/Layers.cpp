/*
 * Keeps two shared tables for the 32 layers: a name for each, and a row of 32 bits telling which
 * layers it collides with. The setters log an out-of-range layer and leave the tables as they
 * were, while lookups answer it quietly with an empty name or false.
 */
#include "engine/core/Layers.h"

#include <cstdint>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr std::uint32_t kAll = 0xFFFFFFFFu;
constexpr std::array<std::uint32_t, 32> kAllCollide = [] {
  std::array<std::uint32_t, 32> rows{};
  rows.fill(kAll);
  return rows;
}();
std::array<std::uint32_t, 32> gCollide = kAllCollide;  // bit b of row a: layers a and b collide

bool InRange(int layer) { return layer >= 0 && layer < 32; }

}  // namespace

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
    // Unnamed layers hold an empty string, so without the empty check an empty name would match
    // the first of them. If two layers share a name, the lower number wins.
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

bool Layers::Collide(int layer1, int layer2) {
  if (!InRange(layer1) || !InRange(layer2)) return false;
  return (gCollide[static_cast<std::size_t>(layer1)] >> layer2) & 1u;
}

void Layers::SetCollide(int layer1, int layer2, bool collide) {
  if (!InRange(layer1) || !InRange(layer2)) {
    Log::Error("Layers " + std::to_string(layer1) + " and " + std::to_string(layer2) +
               ": layers are 0…31; the collision setting is ignored");
    return;
  }
  // Collide reads only the row of its first argument, so both rows must change together. Turning
  // off 2 and 5 clears bit 5 of row 2 (0xFFFFFFDF) and bit 2 of row 5 (0xFFFFFFFB).
  const auto set = [collide](int a, int b) {
    auto& row = gCollide[static_cast<std::size_t>(a)];
    row = collide ? row | (1u << b) : row & ~(1u << b);
  };
  set(layer1, layer2);
  set(layer2, layer1);
}

void Layers::Reset() {
  Names().fill({});
  Names()[0] = "Default";
  gCollide = kAllCollide;
}

}  // namespace engine
