#pragma once
// Gives the render component types their content names ("Camera", "Light", "MeshRenderer",
// "SkinnedMeshRenderer", "SceneRenderSettings") and lets content name render assets:
//   meshes     a built-in shape ("Cube", "Sphere", "Cylinder", "Capsule", "Plane", "Quad"), or
//              meshes/<name>.json: {"tube": {boneCount, boneSpacing, radius, sides, ...}}
//   materials  materials/<name>.json: the fields of Material (shader, surfaceType, color, ...)
//   textures   textures/<name>: an image file
//   pipelines  pipelines/<name>.json: the fields of RenderPipelineAsset (renderScale, ...)

namespace engine {

/// Safe to call more than once.
void RegisterRenderComponents();

}  // namespace engine
