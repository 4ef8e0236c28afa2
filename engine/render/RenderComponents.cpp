/*
 * Makes the rendering components known by name and gives Assets a loader for meshes, materials,
 * textures and pipelines. Each loader turns an asset name into a content path, returns null when
 * the content cannot be had, and otherwise names the asset after the request. JSON assets are
 * default-constructed or described first and then filled by ReadAssetFields.
 */
#include "engine/render/RenderComponents.h"

#include <array>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderPipelineAsset.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TubeMesh.h"
#include "engine/scene/Content.h"
#include "engine/scene/FieldReader.h"

namespace engine {
namespace {

// Built-in names are tried first, so a file such as meshes/Cube.json is never reached.
std::shared_ptr<Mesh> LoadMesh(std::string_view name) {
  static const std::array<std::pair<std::string_view, PrimitiveType>, 6> kBuiltIn{
      {{"Cube", PrimitiveType::Cube},
       {"Sphere", PrimitiveType::Sphere},
       {"Cylinder", PrimitiveType::Cylinder},
       {"Capsule", PrimitiveType::Capsule},
       {"Plane", PrimitiveType::Plane},
       {"Quad", PrimitiveType::Quad}}};
  for (const auto& [builtIn, type] : kBuiltIn) {
    // This is the mesh shared by all users of the shape, so it is returned untouched and keeps its
    // own name. The first such request builds all six shapes, since PrimitiveMesh fills its whole
    // table at once.
    if (name == builtIn) return PrimitiveMesh(type);
  }
  const std::string file = "meshes/" + std::string(name) + ".json";
  nlohmann::ordered_json json;
  if (!Content::ReadJson(file, json)) return nullptr;
  // Checked before json["tube"] is used below, because operator[] on a non-const object would
  // insert a null for a missing key.
  if (!json.is_object() || !json.contains("tube")) {
    Log::Error(file + ": a mesh file describes a \"tube\"; nothing else can be generated yet");
    return nullptr;
  }
  TubeMeshDesc desc;
  // The description must be filled before CreateTubeMesh, which generates the geometry from it.
  ReadAssetFields(desc, json["tube"], file);
  std::shared_ptr<Mesh> mesh = CreateTubeMesh(desc);
  mesh->name = std::string(name);
  return mesh;
}

// The name "wood" reads materials/wood.json. The name is set before the fields are read, so a name
// field handled by ReadAssetFields would win.
std::shared_ptr<Material> LoadMaterial(std::string_view name) {
  const std::string file = "materials/" + std::string(name) + ".json";
  nlohmann::ordered_json json;
  if (!Content::ReadJson(file, json)) return nullptr;
  auto material = std::make_shared<Material>();
  material->name = std::string(name);
  ReadAssetFields(*material, json, file);
  return material;
}

// Works as LoadMaterial does, but under pipelines/.
std::shared_ptr<RenderPipelineAsset> LoadPipeline(std::string_view name) {
  const std::string file = "pipelines/" + std::string(name) + ".json";
  nlohmann::ordered_json json;
  if (!Content::ReadJson(file, json)) return nullptr;
  auto pipeline = std::make_shared<RenderPipelineAsset>();
  pipeline->name = std::string(name);
  ReadAssetFields(*pipeline, json, file);
  return pipeline;
}

std::shared_ptr<Texture> LoadTexture(std::string_view name) {
  // No extension is added here, unlike the JSON loaders, so the asset name must carry its own, as
  // in "wood.png". A name that PathOf turns down is logged and gives null.
  const std::optional<std::filesystem::path> path = Content::PathOf("textures/" + std::string(name));
  if (!path) {
    Log::Error("Texture name '" + std::string(name) + "' is not a content path");
    return nullptr;
  }
  std::shared_ptr<Texture> texture = Texture::Load(path->string());
  // Load may return null, which is passed on to the caller without a further message here.
  if (texture) texture->name = std::string(name);
  return texture;
}

}  // namespace

// The strings are separate from the class names, so renaming a class leaves the registered name as
// it was. The template argument of RegisterLoader ties each loader to its asset type, so a new
// type needs its own line here.
void RegisterRenderComponents() {
  ComponentRegistry::Register<Camera>("Camera");
  ComponentRegistry::Register<Light>("Light");
  ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
  ComponentRegistry::Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
  ComponentRegistry::Register<SceneRenderSettings>("SceneRenderSettings");
  Assets::RegisterLoader<Mesh>(&LoadMesh);
  Assets::RegisterLoader<Material>(&LoadMaterial);
  Assets::RegisterLoader<Texture>(&LoadTexture);
  Assets::RegisterLoader<RenderPipelineAsset>(&LoadPipeline);
}

}  // namespace engine
