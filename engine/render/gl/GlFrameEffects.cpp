/*
 * Looks up the four effect uniforms of a program and fills them from one FrameEffects, packing
 * several values into each vector; Set writes to whichever program is in use, so bind the matching
 * one first.
 */
#include "engine/render/gl/GlFrameEffects.h"

namespace engine {

void FrameEffectUniforms::Find(const GlProgram& program) {
  gradeScale = program.Uniform("uGradeScale");
  grade = program.Uniform("uGrade");
  vignette = program.Uniform("uVignette");
  vignetteColor = program.Uniform("uVignetteColor");
}

void FrameEffectUniforms::Set(const FrameEffects& effects, float added) const {
  const ColorGrade& g = effects.grade;
  gl::Uniform3f(gradeScale, g.scale.r, g.scale.g, g.scale.b);
  gl::Uniform3f(grade, g.offset, g.saturation, added);
  // The size goes in inverted, so neither side may be zero.
  gl::Uniform4f(vignette, effects.vignetteIntensity, effects.vignetteStart, 1.0f / effects.targetSize.x,
                1.0f / effects.targetSize.y);
  const glm::vec3& c = effects.vignetteColor;
  gl::Uniform3f(vignetteColor, c.r, c.g, c.b);
}

}  // namespace engine
