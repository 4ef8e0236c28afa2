#pragma once
// Layer names: layers are numbers 0…31 on game objects; content and code may name them.
// The names come from the content's layer table at start (content/layers.json).

#include <array>
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  /// The layer with that name, or -1.
  static int NameToLayer(std::string_view name);
  /// The name of a layer; empty when it has none.
  static const std::string& LayerToName(int layer);
  static void SetName(int layer, std::string name);
  /// Clears all names but the built-in "Default" (layer 0).
  static void Reset();

 private:
  static std::array<std::string, 32>& Names();
};

}  // namespace engine
