#include "engine/render/gl/GlShaderSource.h"

namespace engine::gl_source {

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

void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 normal = normalize(uNormalMatrix * aNormal);
  vNormal = normal;
  vUv = aUv * uUvScaleOffset.xy + uUvScaleOffset.zw;
  vEyeDepth = -(uView * world).z;
#ifdef SHADOWS
  // Sampling a little off the surface keeps it from shadowing itself.
  vShadowPosition = (uShadowMatrix * vec4(world.xyz + normal * uShadowNormalOffset, 1.0)).xyz;
#endif
  gl_Position = uViewProjection * world;
}
)";

const char* const kSurfaceFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in float vEyeDepth;
#ifdef SHADOWS
in vec3 vShadowPosition;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform vec3 uShadowColor;
#endif

uniform vec4 uColor;
uniform vec3 uEmission;
#ifdef TEXTURED
uniform sampler2D uMainTexture;
#endif
#ifndef UNLIT
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec3 uLightDirection[4];  // towards the light
uniform vec3 uLightColor[4];
#endif
#if FOG_MODE > 0
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // start, end, density
#endif

out vec4 fragColor;

#ifdef SHADOWS
float Lightness() {
  vec3 p = vShadowPosition;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#ifdef SOFT_SHADOWS
  // Four filtered taps half a texel apart: each one already blends 2 x 2 texels.
  vec2 d = uShadowTexel * 0.75;
  return 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-d.x, -d.y), p.z)) +
                 texture(uShadowMap, vec3(p.xy + vec2( d.x, -d.y), p.z)) +
                 texture(uShadowMap, vec3(p.xy + vec2(-d.x,  d.y), p.z)) +
                 texture(uShadowMap, vec3(p.xy + vec2( d.x,  d.y), p.z)));
#else
  return texture(uShadowMap, p);
#endif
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
  for (int i = 0; i < uLightCount; ++i) {
    float d = max(dot(n, uLightDirection[i]), 0.0);
    if (i == 0) facing = d;
    light += uLightColor[i] * d;
  }
  vec3 color = albedo.rgb * light;
#ifdef SHADOWS
  // Only surfaces that face the main light can be in its shadow; there the shadow colour
  // multiplies what they would show.
  float shade = (1.0 - Lightness()) * clamp(facing * 4.0, 0.0, 1.0);
  color *= mix(vec3(1.0), uShadowColor, shade);
#endif
#endif
  color += uEmission;
#if FOG_MODE == 1
  float fog = clamp((uFogParams.y - vEyeDepth) / max(uFogParams.y - uFogParams.x, 1e-5), 0.0, 1.0);
#elif FOG_MODE == 2
  float fog = exp(-uFogParams.z * vEyeDepth);
#elif FOG_MODE == 3
  float fogAmount = uFogParams.z * vEyeDepth;
  float fog = exp(-fogAmount * fogAmount);
#endif
#if FOG_MODE > 0
  color = mix(uFogColor, color, fog);
#endif
  fragColor = vec4(color, albedo.a);
}
)";

const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModelViewProjection;
void main() { gl_Position = uModelViewProjection * vec4(aPosition, 1.0); }
)";

const char* const kShadowFragment = R"(
void main() {}
)";

const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
  // One triangle that covers the screen, at the far plane, wound clockwise like every front face.
  vec2 corner = vec2(float(gl_VertexID & 2), float((gl_VertexID << 1) & 2));
  vNdc = corner * 2.0 - 1.0;
  gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uExponent;
out vec4 fragColor;
void main() {
  vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec4 near = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
  vec3 direction = normalize(far.xyz / far.w - near.xyz / near.w);
  float y = clamp(direction.y, -1.0, 1.0);
  float t = pow(abs(y), max(uExponent, 1e-3));
  vec3 color = y >= 0.0 ? mix(uHorizon, uTop, t) : mix(uHorizon, uBottom, t);
  fragColor = vec4(color, 1.0);
}
)";

}  // namespace engine::gl_source
