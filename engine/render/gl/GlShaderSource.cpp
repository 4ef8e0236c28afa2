/*
 * Holds the GLSL for surfaces, shadow casters and the sky as raw strings without a #version line,
 * which has to be put in front together with any #defines. The surface's vertex stage passes on
 * world-space normal, uv, eye depth and, by variant, the shadow position and the vector to the
 * eye; its fragment stage then applies light, shadow, gloss, emission, fog and frame effects in
 * that order. Both surface stages need the same SHADOWS and GLOSSY defines, or their outputs and
 * inputs do not match.
 */
#include "engine/render/gl/GlShaderSource.h"

namespace engine::gl_source {

// The steps run as clamp, scale and offset, saturation about the luminance, then vignette. For
// fragments added to the frame, kept is 0: the offset drops out and the vignette fades to black,
// since the frame beneath already carries both and would get them twice. The vignette radius r is
// 0 at the centre, about 0.71 at the middle of an edge and 1 at a corner. With a falloff start of
// 0.5 and intensity 0.4, r = 0.75 blends in 0.2 of the colour. The start must stay below 1, as
// smoothstep is undefined for equal or reversed edges.
const char* const kFrameEffects = R"(
// See GlFrameEffects.h. Without effects the uniforms are scale 1, offset 0, saturation 1 and
// intensity 0, and nothing changes.
uniform vec3 uGradeScale;  // exposure times colour filter times contrast
uniform vec3 uGrade;       // offset (contrast about mid-grey), saturation, 1 when added to the frame
uniform vec4 uVignette;    // intensity, where its falloff starts, 1 / target width, 1 / target height
uniform vec3 uVignetteColor;
vec3 FrameEffects(vec3 c, vec2 fragCoord) {
  float kept = 1.0 - uGrade.z;
  // As an 8-bit image of the frame would hold it: a highlight above white darkens like white.
  c = clamp(c, 0.0, 1.0) * uGradeScale + uGrade.x * kept;
  c = mix(vec3(dot(c, vec3(0.2126, 0.7152, 0.0722))), c, uGrade.y);
  float r = length(fragCoord * uVignette.zw * 2.0 - 1.0) * 0.70710678;  // 1 at the corners
  return mix(c, uVignetteColor * kept, smoothstep(uVignette.y, 1.0, r) * uVignette.x);
}
)";

// The eye looks down negative z, so the sign is turned to make vEyeDepth grow ahead of the camera.
// vToEye equals camera position minus world position, found without a uniform for the camera. The
// normal is normalised before the shadow offset, so that uShadowNormalOffset is a world distance.
// The shadow position is not divided by w, so uShadowMatrix must be affine and map straight into
// the 0 to 1 range that the fragment stage tests.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uView;
uniform vec4 uUvScaleOffset;
#ifdef SHADOWS
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec3 vShadowPosition;
#endif

out vec3 vNormal;
out vec2 vUv;
out float vEyeDepth;
#ifdef GLOSSY
out vec3 vToEye;
#endif

void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 normal = normalize(uNormalMatrix * aNormal);
  vNormal = normal;
  vUv = aUv * uUvScaleOffset.xy + uUvScaleOffset.zw;
  vEyeDepth = -(uView * world).z;
#ifdef GLOSSY
  // The view's turn is orthonormal (a mirror at most), so its transpose takes eye space back.
  vToEye = -(transpose(mat3(uView)) * (uView * world).xyz);
#endif
#ifdef SHADOWS
  // Sampling a little off the surface keeps it from shadowing itself.
  vShadowPosition = (uShadowMatrix * vec4(world.xyz + normal * uShadowNormalOffset, 1.0)).xyz;
#endif
  gl_Position = uViewProjection * world;
}
)";

// Light 0 is the main light: only it is shadowed and only it makes a highlight. The shadow fades
// in with facing, reaching 0.4 of its strength at 0.1 and all of it from 0.25, and positions
// outside the map count as lit. Emission is added after the shadow, so shade does not darken it,
// but fog still covers it. The fog value is the share of surface colour that is kept: for linear
// fog from 10 to 60 the parameters are 0.02 and 60, and depth 35 gives (60 - 35) * 0.02 = 0.5.
const char* const kSurfaceFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in float vEyeDepth;
#ifdef GLOSSY
in vec3 vToEye;
uniform vec3 uSpecular;
uniform vec2 uGloss;  // highlight exponent, rim darkening
#endif
#ifdef SHADOWS
in vec3 vShadowPosition;
uniform sampler2DShadow uShadowMap;
uniform vec3 uShadowColor;
#endif

uniform vec4 uColor;
uniform vec3 uEmission;
#ifdef TEXTURED
uniform sampler2D uMainTexture;
#endif
#ifndef UNLIT
uniform vec3 uAmbient;
#if LIGHT_COUNT > 0
uniform vec3 uLightDirection[LIGHT_COUNT];  // towards the light
uniform vec3 uLightColor[LIGHT_COUNT];
#endif
#endif
#if FOG_MODE > 0
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // 1 / (end - start), end, density
#endif

out vec4 fragColor;

#ifdef SHADOWS
// Soft shadows sample with linear filtering (2 x 2 texels compared and blended), hard ones with
// the nearest texel; the map's filter is set to match.
float Lightness() {
  vec3 p = vShadowPosition;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  return texture(uShadowMap, p);
}
#endif

void main() {
  vec4 albedo = uColor;
#ifdef TEXTURED
  albedo *= texture(uMainTexture, vUv);
#endif
#ifdef UNLIT
  vec3 color = albedo.rgb;
#else
  vec3 n = normalize(vNormal);
  vec3 light = uAmbient;
  float facing = 0.0;
#if LIGHT_COUNT > 0
  facing = max(dot(n, uLightDirection[0]), 0.0);
  light += uLightColor[0] * facing;
#endif
#if LIGHT_COUNT > 1
  for (int i = 1; i < LIGHT_COUNT; ++i) light += uLightColor[i] * max(dot(n, uLightDirection[i]), 0.0);
#endif
  vec3 color = albedo.rgb * light;
  float sunlit = 1.0;
#ifdef SHADOWS
  // Only surfaces that face the main light can be in its shadow; there the shadow colour
  // multiplies what they would show.
  float shade = (1.0 - Lightness()) * clamp(facing * 4.0, 0.0, 1.0);
  color *= mix(vec3(1.0), uShadowColor, shade);
  sunlit = 1.0 - shade;
#endif
#ifdef GLOSSY
  vec3 toEye = normalize(vToEye);
  float edge = 1.0 - clamp(dot(n, toEye), 0.0, 1.0);
  color *= 1.0 - uGloss.y * edge * edge;
#if LIGHT_COUNT > 0
  vec3 halfway = normalize(uLightDirection[0] + toEye);
  float highlight = pow(max(dot(n, halfway), 0.0), uGloss.x) * step(0.0001, facing) * sunlit;
  color += uSpecular * uLightColor[0] * highlight;
#endif
#endif
#endif
  color += uEmission;
#if FOG_MODE == 1
  float fog = clamp((uFogParams.y - vEyeDepth) * uFogParams.x, 0.0, 1.0);
#elif FOG_MODE == 2
  float fog = exp(-uFogParams.z * vEyeDepth);
#elif FOG_MODE == 3
  float fogAmount = uFogParams.z * vEyeDepth;
  float fog = exp(-fogAmount * fogAmount);
#endif
#if FOG_MODE > 0
  color = mix(uFogColor, color, fog);
#endif
#ifdef FRAME_EFFECTS
  color = FrameEffects(color, gl_FragCoord.xy);
#endif
  fragColor = vec4(color, albedo.a);
}
)";

// Reads only the position, so buffers with the full packed vertex layout serve here unchanged.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModelViewProjection;
void main() { gl_Position = uModelViewProjection * vec4(aPosition, 1.0); }
)";

// The rasteriser writes depth by itself, so no colour output is needed.
const char* const kShadowFragment = R"(
void main() {}
)";

// A draw needs 6 * columns * rows vertices. With 4 columns, vertex 31 is corner 1 of cell 5, which
// lies at column 1, row 1, and so becomes grid point (1, 2). z and w are both 1, giving a depth of
// exactly 1: a strict less-than test against a depth cleared to 1 would reject the sky. The
// exponent has a floor because pow(0, 0) is undefined at the horizon.
const char* const kSkyVertex = R"(
// A grid over the screen at the far plane: rows x columns cells, two triangles each, drawn with
// DrawArrays and no vertex buffer. The gradient is evaluated per vertex and interpolated.
uniform mat4 uInverseViewProjection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uExponent;
uniform ivec2 uGrid;  // columns, rows
out vec3 vColor;
out vec3 vDirection;
void main() {
  int cell = gl_VertexID / 6;
  int corner = gl_VertexID % 6;
  // Corners of the two triangles, wound clockwise like every front face.
  const ivec2 offsets[6] = ivec2[6](ivec2(0, 0), ivec2(0, 1), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(1, 0));
  ivec2 grid = ivec2(cell % uGrid.x, cell / uGrid.x) + offsets[corner];
  vec2 ndc = vec2(grid) / vec2(uGrid) * 2.0 - 1.0;
  // From the near to the far plane: the direction of the view ray through this point.
  vec4 far = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
  vec4 near = uInverseViewProjection * vec4(ndc, -1.0, 1.0);
  vDirection = normalize(far.xyz / far.w - near.xyz / near.w);
  float y = clamp(vDirection.y, -1.0, 1.0);
  float t = pow(abs(y), max(uExponent, 1e-3));
  vColor = mix(uHorizon, y >= 0.0 ? uTop : uBottom, t);
  gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// The sun is worked out per fragment, since a small disc would be lost between the grid's
// vertices. The interpolated direction is shorter than 1 and must be normalised again before the
// cosine is taken. At a cosine of 0.9 the glow is down to about 0.08 of its strength. FrameEffects
// is called without an #ifdef, so kFrameEffects must precede this source in any build.
const char* const kSkyFragment = R"(
in vec3 vColor;
in vec3 vDirection;
uniform vec3 uSunDirection;  // normalised; zero: no sun
uniform vec3 uSunColor;
uniform vec2 uSun;  // cosine of the disc's radius (above 1: no disc), glow strength
out vec4 fragColor;
void main() {
  vec3 color = vColor;
  if (uSunDirection != vec3(0.0)) {
    float facing = dot(normalize(vDirection), uSunDirection);
    // The disc's rim is soft over a tenth of its radius; the glow falls off like a power of
    // the cosine, which is cheap and reads as haze.
    float rim = (1.0 - uSun.x) * 0.2 + 1e-5;
    float disc = smoothstep(uSun.x - rim, uSun.x + rim, facing);
    float glow = uSun.y * pow(max(facing, 0.0), 24.0);
    color = mix(color, uSunColor, clamp(disc + glow, 0.0, 1.0));
  }
  fragColor = vec4(FrameEffects(color, gl_FragCoord.xy), 1.0);
}
)";

}  // namespace engine::gl_source
