#include "engine/render/gl/GlOverlayShaders.h"

namespace engine::gl_source {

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

const char* const kDrawListFragment = R"(
// Built with TEXTURED for batches with a texture; without it for batches of plain colour only,
// which then sample nothing.
in vec2 vUv;
in vec4 vColor;
in float vTextured;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
  fragColor = mix(vec4(1.0), texture(uTexture, vUv), vTextured) * vColor;
#else
  fragColor = vColor;
#endif
}
)";

const char* const kFullScreenVertex = R"(
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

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

const char* const kBlurFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;  // one texel along the blur's direction
out vec4 fragColor;
void main() {
  const float weights[5] = float[5](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
  vec3 sum = texture(uSource, vUv).rgb * weights[0];
  for (int i = 1; i < 5; ++i) {
    sum += texture(uSource, vUv + uStep * float(i)).rgb * weights[i];
    sum += texture(uSource, vUv - uStep * float(i)).rgb * weights[i];
  }
  fragColor = vec4(sum, 1.0);
}
)";

const char* const kCompositeFragment = R"(
// Built in variants by the effects it applies (BLOOM, VIGNETTE, ADJUST, OUTLINE): a software
// GPU runs both sides of a branch, so switched-off effects must not be in the program at all.
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uDepth;
uniform sampler2D uBloom;
uniform vec2 uSceneTexel;
uniform vec3 uBloomColor;  // tint times intensity
uniform vec2 uVignette;    // intensity, smoothness
uniform vec3 uVignetteColor;
uniform vec3 uAdjust;  // exposure factor, contrast factor, saturation factor
uniform vec3 uColorFilter;
uniform vec4 uOutlineColor;
uniform float uOutlineWidth;  // in scene texels
uniform float uOutlineThreshold;
uniform vec3 uDepthParams;  // near, far, 1 when orthographic
out vec4 fragColor;

#ifdef OUTLINE
float LinearDepth(vec2 uv) {
  float d = texture(uDepth, uv).r;
  float n = uDepthParams.x;
  float f = uDepthParams.y;
  if (uDepthParams.z > 0.5) return n + d * (f - n);
  float z = d * 2.0 - 1.0;
  return 2.0 * n * f / (f + n - z * (f - n));
}
#endif

void main() {
  vec3 c = texture(uScene, vUv).rgb;
#ifdef OUTLINE
  // Edges where the depth jumps between neighbours: silhouettes against what is behind.
  float centre = LinearDepth(vUv);
  vec2 o = uSceneTexel * uOutlineWidth;
  float near = min(min(LinearDepth(vUv + vec2(o.x, 0.0)), LinearDepth(vUv - vec2(o.x, 0.0))),
                   min(LinearDepth(vUv + vec2(0.0, o.y)), LinearDepth(vUv - vec2(0.0, o.y))));
  float jump = (centre - near) / max(near, 1e-4);
  c = mix(c, uOutlineColor.rgb, uOutlineColor.a * step(uOutlineThreshold, jump));
#endif
#ifdef BLOOM
  c += texture(uBloom, vUv).rgb * uBloomColor;
#endif
#ifdef ADJUST
  c *= uAdjust.x * uColorFilter;
  c = (c - 0.5) * uAdjust.y + 0.5;
  float grey = dot(c, vec3(0.2126, 0.7152, 0.0722));
  c = mix(vec3(grey), c, uAdjust.z);
#endif
#ifdef VIGNETTE
  vec2 d = (vUv - 0.5) * 2.0;  // 1 at the edges' middles
  float r = length(d) / 1.41421356;
  float inner = 1.0 - uVignette.y;
  float amount = smoothstep(inner * 0.8, 1.0, r) * uVignette.x;
  c = mix(c, uVignetteColor, clamp(amount, 0.0, 1.0));
#endif
  fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

}  // namespace engine::gl_source
