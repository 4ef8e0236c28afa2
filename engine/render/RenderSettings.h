#pragma once
// RenderSettings: the look of the world as a whole: sky, ambient light, the shadow colour and
// fog. Each world has one set (held by its RenderSystem); the game changes it per level theme.

#include <memory>

#include "engine/core/Field.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

/// Names for content files.
template <>
struct EnumNames<FogMode> {
  static std::vector<EnumName> Get() { return {{"Linear", 0}, {"Exponential", 1}, {"ExponentialSquared", 2}}; }
};

struct RenderSettings {
  /// Drawn behind everything by cameras that clear to the sky; none: the camera's colour.
  std::shared_ptr<Material> skybox;
  Color ambientLight{0.4f, 0.42f, 0.46f, 1.0f};
  /// What shadowed surfaces are multiplied by: 1 would hide the shadows, darker tints them.
  Color subtractiveShadowColor{107.0f / 255.0f, 122.0f / 255.0f, 160.0f / 255.0f, 1.0f};

  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  FogMode fogMode = FogMode::Linear;
  float fogDensity = 0.01f;       ///< exponential modes
  float fogStartDistance = 0.0f;  ///< linear: fog begins at this view depth
  float fogEndDistance = 300.0f;  ///< linear: full fog from this view depth

  /// By the names content files use.
  void Fields(FieldVisitor& f) {
    f("skybox", skybox);
    f("ambientLight", ambientLight);
    f("subtractiveShadowColor", subtractiveShadowColor);
    f("fog", fog);
    f("fogColor", fogColor);
    f("fogMode", fogMode);
    f("fogDensity", fogDensity);
    f("fogStartDistance", fogStartDistance);
    f("fogEndDistance", fogEndDistance);
  }

  /// The settings of the current world. Without a RenderSystem in the world this logs an error
  /// and returns a stand-in set that nothing draws with.
  static RenderSettings& current();
};

}  // namespace engine
