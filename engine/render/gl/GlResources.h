#pragma once
// GlResources: the GPU copies of meshes and textures, made on first use and refreshed when the
// asset's version changes. Entries whose asset has been freed are dropped by Sweep().

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/platform/Gl.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

struct GpuMesh {
  struct Range {
    GLsizei first = 0;  ///< in indices
    GLsizei count = 0;
  };
  GLuint vao = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  std::vector<Range> levels;  ///< per detail level, all in indexBuffer

  const Range& Level(int level) const {
    return levels[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(levels.size()) - 1))];
  }
};

/// Points attributes 0 (position), 1 (normal) and 2 (uv) of the bound VAO at the bound
/// vertex buffer of PackedVertex.
void BindPackedVertexLayout();

class GlResources {
 public:
  GlResources() = default;
  ~GlResources();
  GlResources(const GlResources&) = delete;
  GlResources& operator=(const GlResources&) = delete;

  /// Null when the mesh cannot be drawn (logged once per mesh version).
  const GpuMesh* Mesh(const std::shared_ptr<engine::Mesh>& mesh);
  /// 0 when the texture is empty.
  GLuint Texture(const std::shared_ptr<engine::Texture>& texture);
  /// Frees the copies of assets that no longer exist.
  void Sweep();

 private:
  struct MeshEntry {
    std::weak_ptr<engine::Mesh> owner;
    std::uint64_t version = ~0ull;
    bool valid = false;
    GpuMesh gpu;
  };
  struct TextureEntry {
    std::weak_ptr<engine::Texture> owner;
    std::uint64_t version = ~0ull;
    GLuint id = 0;
  };
  static void Free(MeshEntry& entry);

  std::unordered_map<const engine::Mesh*, MeshEntry> meshes_;
  std::unordered_map<const engine::Texture*, TextureEntry> textures_;
};

}  // namespace engine
