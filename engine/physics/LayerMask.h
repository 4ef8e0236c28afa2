#pragma once
// LayerMask: a set of the 32 object layers, one bit per layer, as ray casts and the game's
// "which colliders count" fields use them.
//
// Layer names are the engine's layer table (engine/core/Layers.h), read from content at start.
// Content writes a mask as a list of layer names (or numbers): ["Track", "Blocking"]; the bits
// as one number, and {"value": bits}, are read too.

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Field.h"
#include "engine/core/Layers.h"

namespace engine {

struct LayerMask {
  static constexpr int kLayerCount = 32;
  static constexpr int kEverything = -1;
  static constexpr int kNothing = 0;

  int value = kNothing;

  LayerMask() = default;
  constexpr LayerMask(int bits) : value(bits) {}
  constexpr operator int() const { return value; }

  /// True when the layer's bit is set; layers outside 0…31 are never contained.
  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < kLayerCount && (static_cast<unsigned>(value) >> layer) & 1u;
  }

  /// The mask of the named layers; unknown names are logged and left out.
  static int GetMask(std::initializer_list<std::string_view> layerNames);
  /// The layer with that name, or -1 when no layer has it.
  static int NameToLayer(std::string_view layerName) { return Layers::NameToLayer(layerName); }
  /// The name of the layer, or "" for an unnamed or out-of-range layer.
  static const std::string& LayerToName(int layer) { return Layers::LayerToName(layer); }

  void Fields(FieldVisitor& f) { f("value", value); }
  bool ReadContent(const nlohmann::ordered_json& content, ReferenceResolver& refs, std::string& error);
};

}  // namespace engine
