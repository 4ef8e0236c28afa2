#pragma once
// GLSL 3.30 sources of the renderer's programs. The surface program is built in variants by
// prepending #defines: UNLIT, TEXTURED, SHADOWS, GLOSSY, FRAME_EFFECTS, FOG_MODE (1 linear,
// 2 exponential, 3 exponential squared) and LIGHT_COUNT (0 to 4). kFrameEffects goes before
// every fragment source that draws into the 3D image (surface, sky, draw list).

namespace engine::gl_source {

extern const char* const kFrameEffects;
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

}  // namespace engine::gl_source
