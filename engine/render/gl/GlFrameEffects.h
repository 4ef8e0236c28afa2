#pragma once
// GlFrameEffects: the volume's colour adjustments and vignette applied to each fragment of the 3D
// image as the scene's shaders draw it, instead of in a pass over an image of the frame (on a
// software GPU a blended pass over the screen costs about a tenth of a frame). Both are affine in
// the colour, so a blend of treated colours is the treatment of the blend; what is added to the
// frame (additive blending) takes only the part proportional to the colour. The shaders that draw
// the 3D image include gl_source::kFrameEffects.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/ColorGrade.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {

struct FrameEffects {
  ColorGrade grade;
  float vignetteIntensity = 0.0f;  ///< 0: no vignette
  float vignetteStart = 0.0f;      ///< share of the distance from the middle to a corner
  glm::vec3 vignetteColor{0.0f};
  glm::vec2 targetSize{1.0f};  ///< pixels of the image drawn into

  bool hasVignette() const { return vignetteIntensity > 0.0f; }
};

/// The uniforms of kFrameEffects in one program.
struct FrameEffectUniforms {
  GLint gradeScale = -1, grade = -1, vignette = -1, vignetteColor = -1;

  void Find(const GlProgram& program);
  /// `added`: 1 for a batch blended additively, 0 otherwise.
  void Set(const FrameEffects& effects, float added) const;
};

}  // namespace engine
