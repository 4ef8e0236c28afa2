#pragma once
// Material: how a surface looks. Shared as an asset (std::shared_ptr<Material>): every renderer
// holding the same material changes with it; Clone() gives a renderer a material of its own.
//
//   Lit          base colour (times the texture) lit by the lights and the ambient light, plus
//                emission; receives shadows and fog. Optionally glossy: a highlight of the main
//                light and a darkening toward the outline, for round things that should read
//                as round (specularColor not black, or rimDarkening above 0).
//   Unlit        base colour (times the texture) plus emission, unaffected by light; fogged.
//   GradientSky  a procedural sky for RenderSettings::skybox: top, horizon and bottom colours
//                blended by the height of the view direction, with an optional sun (a disc
//                and a glow around it).
// Transparent materials blend by the base colour's alpha, draw after the opaque ones (far to
// near) and cast no shadows.

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Field.h"
#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace engine {

enum class MaterialShader { Lit, Unlit, GradientSky };
enum class SurfaceType { Opaque, Transparent };

/// Names for content files.
template <>
struct EnumNames<MaterialShader> {
  static std::vector<EnumName> Get() { return {{"Lit", 0}, {"Unlit", 1}, {"GradientSky", 2}}; }
};
template <>
struct EnumNames<SurfaceType> {
  static std::vector<EnumName> Get() { return {{"Opaque", 0}, {"Transparent", 1}}; }
};

struct GradientSky {
  Color top{0.25f, 0.45f, 0.85f, 1.0f};
  Color horizon{0.75f, 0.85f, 0.95f, 1.0f};
  Color bottom{0.35f, 0.35f, 0.4f, 1.0f};
  /// Sharpness of the blend: above 1 the horizon colour spreads further up and down.
  float exponent = 1.0f;
  /// Towards the sun, in world space; need not be normalised. Zero: no sun.
  glm::vec3 sunDirection{0.0f};
  Color sunColor{1.0f, 0.95f, 0.8f, 1.0f};
  /// Angular radius of the disc, degrees; 0 leaves the disc out (the glow may stay).
  float sunSize = 0.0f;
  /// Strength of the glow around the sun, 0…1; it fades over about 30 degrees.
  float sunGlow = 0.0f;

  bool hasSun() const { return (sunSize > 0.0f || sunGlow > 0.0f) && sunDirection != glm::vec3(0.0f); }

  void Fields(FieldVisitor& f) {
    f("top", top);
    f("horizon", horizon);
    f("bottom", bottom);
    f("exponent", exponent);
    f("sunDirection", sunDirection);
    f("sunColor", sunColor);
    f("sunSize", sunSize);
    f("sunGlow", sunGlow);
  }
};

class Material {
 public:
  std::string name;
  MaterialShader shader = MaterialShader::Lit;
  SurfaceType surfaceType = SurfaceType::Opaque;
  Color color{1.0f};
  Color emissionColor{0.0f, 0.0f, 0.0f, 1.0f};
  std::shared_ptr<Texture> mainTexture;
  glm::vec2 mainTextureScale{1.0f};
  glm::vec2 mainTextureOffset{0.0f};
  GradientSky sky;  ///< used by GradientSky only
  /// Lit only: the main light's highlight, colour times strength; black for none.
  Color specularColor{0.0f, 0.0f, 0.0f, 1.0f};
  /// Lit only: sharpness of the highlight (a Blinn-Phong exponent).
  float specularPower = 32.0f;
  /// Lit only: how much darker the surface gets where it turns away from the viewer, 0 … 1.
  float rimDarkening = 0.0f;

  /// A copy with its own settings (the texture stays shared).
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
  bool isTransparent() const { return surfaceType == SurfaceType::Transparent; }
  bool isGlossy() const {
    return shader == MaterialShader::Lit &&
           (specularColor.r > 0.0f || specularColor.g > 0.0f || specularColor.b > 0.0f || rimDarkening > 0.0f);
  }

  /// Everything but the name, by the names material files use.
  void Fields(FieldVisitor& f) {
    f("shader", shader);
    f("surfaceType", surfaceType);
    f("color", color);
    f("emissionColor", emissionColor);
    f("mainTexture", mainTexture);
    f("mainTextureScale", mainTextureScale);
    f("mainTextureOffset", mainTextureOffset);
    f("sky", sky);
    f("specularColor", specularColor);
    f("specularPower", specularPower);
    f("rimDarkening", rimDarkening);
  }
};

}  // namespace engine
