#pragma once
// Layer names: layers are numbers 0…31 on game objects; content and code may name them.
// The names, and which layers collide, come from the content's layer table at start
// (content/layers.json, read by LoadLayerNames).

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

  /// The content's collision matrix: whether colliders of the two layers touch (contacts and
  /// trigger reports). Every pair does until content says otherwise; a world's physics may
  /// override single pairs at run time (Physics::IgnoreLayerCollision). Layers outside 0…31 never
  /// collide.
  static bool Collide(int layer1, int layer2);
  /// Sets a pair both ways; layers outside 0…31 are logged and ignored.
  static void SetCollide(int layer1, int layer2, bool collide);

  /// Clears all names but the built-in "Default" (layer 0); every pair collides again.
  static void Reset();

 private:
  static std::array<std::string, 32>& Names();
};

}  // namespace engine
