/*
 * GLSL bodies for flat draw lists and for the passes over a finished image: bright pass, blur and
 * composite. None has a #version line, so the code that builds a program has to supply it along
 * with the variant's defines. The full-screen vertex shader hands vUv to the image passes, while
 * draw lists use their own pair of stages. Names and types of varyings must agree between stages,
 * and uniform names must agree with the C++ that sets them.
 */
#include "engine/render/gl/GlOverlayShaders.h"

namespace engine::gl_source {

// Attribute locations 0 to 3 are fixed here, so the vertex layout must use the same numbers.
// aTextured is a float because the fragment shader uses it as a mix weight.
const char* const kDrawListVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aTextured;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out float vTextured;
void main() {
  vUv = aUv;
  vColor = aColor;
  vTextured = aTextured;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Where vTextured is 0 the texel is replaced by white, so plain and textured shapes can share a
// batch. With 1, a grey texel of 0.5 under a red vertex colour gives (0.5, 0, 0). The vertices of
// one triangle need the same value, or the texture fades in across it. Alpha bypasses
// FrameEffects.
const char* const kDrawListFragment = R"(
// Built with TEXTURED for batches with a texture; without it for batches of plain colour only,
// which then sample nothing.
// Built after kFrameEffects: what is drawn into the 3D image takes the volume's effects; the
// screen's UI draws without.
in vec2 vUv;
in vec4 vColor;
in float vTextured;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
  vec4 c = mix(vec4(1.0), texture(uTexture, vUv), vTextured) * vColor;
#else
  vec4 c = vColor;
#endif
  fragColor = vec4(FrameEffects(c.rgb, gl_FragCoord.xy), c.a);
}
)";

// Vertices 0, 1 and 2 get corners (0,0), (2,0) and (0,2), so clip positions (-1,-1), (3,-1) and
// (-1,3). Clipping cuts that oversized triangle down to the screen.
const char* const kFullScreenVertex = R"(
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The whole colour is scaled by one factor, which keeps its hue. With a threshold of 0.8, a
// brightest channel of 0.9 gives 0.1 / 0.2, so half the colour stays. The 1e-3 keeps the divisor
// above zero.
const char* const kBrightPassFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;  // of the source
uniform float uThreshold;
out vec4 fragColor;
void main() {
  // Four taps: the target is smaller than the source, so this also filters the downsampling.
  vec3 c = 0.25 * (texture(uSource, vUv + uTexel * vec2(-1.0, -1.0)).rgb +
                   texture(uSource, vUv + uTexel * vec2(1.0, -1.0)).rgb +
                   texture(uSource, vUv + uTexel * vec2(-1.0, 1.0)).rgb +
                   texture(uSource, vUv + uTexel * vec2(1.0, 1.0)).rgb);
  float brightness = max(c.r, max(c.g, c.b));
  float over = max(brightness - uThreshold, 0.0) / max(1.0 - uThreshold, 1e-3);
  fragColor = vec4(c * over, 1.0);
}
)";

// The weights must satisfy x + 2(y + z + w) = 1, or the blur changes the brightness. uStep picks
// the direction, so one program serves both passes.
const char* const kBlurFragment = R"(
// One direction of a 13-tap Gaussian in seven taps: each off-centre tap falls between two
// texels where the linear filter weighs them as the kernel does, so one fetch reads both.
// The program is built with BLUR_WEIGHTS (vec4: centre, then each pair of texels on either
// side) and BLUR_OFFSETS (vec3: of those pairs, in texels) defined as constants.
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;  // one texel along the blur's direction
out vec4 fragColor;
void main() {
  const vec4 weights = BLUR_WEIGHTS;
  const vec3 offsets = BLUR_OFFSETS;
  vec3 sum = texture(uSource, vUv).rgb * weights.x;
  sum += (texture(uSource, vUv + uStep * offsets.x).rgb + texture(uSource, vUv - uStep * offsets.x).rgb) * weights.y;
  sum += (texture(uSource, vUv + uStep * offsets.y).rgb + texture(uSource, vUv - uStep * offsets.y).rgb) * weights.z;
  sum += (texture(uSource, vUv + uStep * offsets.z).rgb + texture(uSource, vUv - uStep * offsets.z).rgb) * weights.w;
  fragColor = vec4(sum, 1.0);
}
)";

// The order matters: the outline replaces scene colour, bloom is added over it, and the vignette
// covers both. The jump is relative to the nearer depth, so a centre at 10 beside a neighbour at 8
// gives 0.25, and the line falls on the farther surface. Without SCALED, texelFetch needs scene
// texels and screen pixels to match one to one.
const char* const kCompositeFragment = R"(
// Built in variants by the effects it applies (BLOOM, VIGNETTE, OUTLINE) and by whether
// the scene image is SCALED to the screen: a software GPU runs both sides of a branch, so
// switched-off effects must not be in the program at all.
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uDepth;
uniform sampler2D uBloom;
uniform vec2 uSceneTexel;  // size of a texel of the scene image in 0…1 units
uniform vec3 uBloomColor;  // tint times intensity
uniform vec2 uVignette;    // intensity, distance from the middle where the falloff starts
uniform vec3 uVignetteColor;
uniform vec4 uOutlineColor;
uniform float uOutlineWidth;  // in scene texels
uniform float uOutlineThreshold;
uniform vec3 uDepthParams;  // near, far, 1 when orthographic
out vec4 fragColor;

#ifdef VIGNETTE
float VignetteAmount() {
  float r = length(vUv * 2.0 - 1.0) * 0.70710678;  // 1 at the corners
  return smoothstep(uVignette.y, 1.0, r) * uVignette.x;
}
#endif

#ifdef OUTLINE
float LinearDepth(float d) {
  float n = uDepthParams.x;
  float f = uDepthParams.y;
  if (uDepthParams.z > 0.5) return n + d * (f - n);
  float z = d * 2.0 - 1.0;
  return 2.0 * n * f / (f + n - z * (f - n));
}

float DepthAt(vec2 uv) { return texture(uDepth, uv).r; }  // drawn at the nearest texel
#endif

void main() {
#ifdef SCALED
  vec3 c = texture(uScene, vUv).rgb;
#else
  vec3 c = texelFetch(uScene, ivec2(gl_FragCoord.xy), 0).rgb;
#endif
#ifdef OUTLINE
  // Edges where the depth jumps between neighbours: silhouettes against what is behind. Depth
  // grows with distance, so the nearest neighbour is the one with the smallest stored depth.
  vec2 o = uSceneTexel * uOutlineWidth;
  float centre = LinearDepth(DepthAt(vUv));
  float near = LinearDepth(min(min(DepthAt(vUv + vec2(o.x, 0.0)), DepthAt(vUv - vec2(o.x, 0.0))),
                               min(DepthAt(vUv + vec2(0.0, o.y)), DepthAt(vUv - vec2(0.0, o.y)))));
  float jump = (centre - near) / max(near, 1e-4);
  c = mix(c, uOutlineColor.rgb, uOutlineColor.a * step(uOutlineThreshold, jump));
#endif
#ifdef BLOOM
  c += texture(uBloom, vUv).rgb * uBloomColor;
#endif
#ifdef VIGNETTE
  c = mix(c, uVignetteColor, VignetteAmount());
#endif
  fragColor = vec4(c, 1.0);  // the 8-bit target clamps
}
)";

}  // namespace engine::gl_source
