#pragma once
// GLSL 3.30 sources of the UI, particle and post-processing programs.

namespace engine::gl_source {

extern const char* const kDrawListVertex;
/// With TEXTURED defined it samples uTexture where the vertices say so; built after
/// kFrameEffects (GlShaderSource.h).
extern const char* const kDrawListFragment;
/// A full-screen triangle from gl_VertexID, no vertex buffer; vUv runs 0…1 over the screen.
extern const char* const kFullScreenVertex;
extern const char* const kBrightPassFragment;
extern const char* const kBlurFragment;
extern const char* const kCompositeFragment;

}  // namespace engine::gl_source
