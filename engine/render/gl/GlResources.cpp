/*
 * Keeps one GPU copy beside each mesh and texture asset, found by the asset's address. A weak
 * pointer stored in the entry tells whether that address still belongs to the same asset, and a
 * stored version tells whether the copy is current; a lookup uploads again only when one of the
 * two differs. Lookups, Sweep and the destructor all call GL, so the context that owns the objects
 * must be current for them.
 */
#include "engine/render/gl/GlResources.h"

#include <cstddef>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Skinning.h"

namespace engine {
namespace {

// A bare address can be reused by a new asset once the old one is freed, so the key alone proves
// nothing. A weak pointer that was never set also locks to null, which makes a fresh entry count
// as expired.
bool Expired(const std::weak_ptr<engine::Mesh>& owner, const engine::Mesh* key) {
  const std::shared_ptr<engine::Mesh> alive = owner.lock();
  return !alive || alive.get() != key;
}

}  // namespace

// The attribute calls store the currently bound array buffer in the bound VAO, so both must be
// bound first. With a buffer bound, GL takes the pointer argument as a byte offset into it. The
// locations must match those in kSurfaceVertex.
void BindPackedVertexLayout() {
  const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, position)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, normal)));
  gl::EnableVertexAttribArray(2);
  gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(PackedVertex, uv)));
}

GlResources::~GlResources() {
  for (auto& [key, entry] : meshes_) Free(entry);
  for (auto& [key, entry] : textures_) gl::DeleteTextures(1, &entry.id);
}

// Clearing the names and levels makes the entry look unbuilt, so nothing is deleted twice.
void GlResources::Free(MeshEntry& entry) {
  if (entry.gpu.vao) gl::DeleteVertexArrays(1, &entry.gpu.vao);
  if (entry.gpu.vertexBuffer) gl::DeleteBuffers(1, &entry.gpu.vertexBuffer);
  if (entry.gpu.indexBuffer) gl::DeleteBuffers(1, &entry.gpu.indexBuffer);
  entry.gpu = {};
}

// The result points into the map's entry. Rehashing an unordered_map does not move its elements,
// so the pointer lasts until Sweep erases the entry.
const GpuMesh* GlResources::Mesh(const std::shared_ptr<engine::Mesh>& mesh) {
  MeshEntry& entry = meshes_[mesh.get()];
  if (Expired(entry.owner, mesh.get())) {
    // A new mesh (perhaps at the address of a freed one).
    entry.owner = mesh;
    // Stands for "nothing uploaded yet", so the version test below fails. GL names left from the
    // earlier asset are kept and refilled.
    entry.version = ~0ull;
  }
  if (entry.version == mesh->version()) return entry.valid ? &entry.gpu : nullptr;
  // Stored before the check, so a broken mesh is not examined and logged again until its version
  // changes.
  entry.version = mesh->version();
  const std::string problem = mesh->Problem();
  entry.valid = problem.empty();
  if (!entry.valid) {
    Log::Error("Mesh '" + mesh->name + "' cannot be drawn: " + problem);
    return nullptr;
  }
  std::vector<PackedVertex> packed(mesh->vertices().size());
  for (std::size_t i = 0; i < packed.size(); ++i) {
    packed[i] = {mesh->vertices()[i], mesh->normals()[i], mesh->uv().empty() ? glm::vec2(0.0f) : mesh->uv()[i]};
  }
  GpuMesh& gpu = entry.gpu;
  if (!gpu.vao) {
    gl::GenVertexArrays(1, &gpu.vao);
    gl::GenBuffers(1, &gpu.vertexBuffer);
    gl::GenBuffers(1, &gpu.indexBuffer);
  }
  // The index buffer binding is part of the VAO's state, so the VAO has to be bound before the
  // buffers are.
  gl::BindVertexArray(gpu.vao);
  gl::BindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)), packed.data(),
                 GL_STATIC_DRAW);
  BindPackedVertexLayout();
  std::vector<std::uint32_t> indices;
  gpu.levels.clear();
  // All levels share one index buffer, one after another: levels of 300 and 120 indices become the
  // ranges {0, 300} and {300, 120}.
  for (int level = 0; level < mesh->lodCount(); ++level) {
    const std::vector<std::uint32_t>& list = mesh->LodTriangles(level);
    gpu.levels.push_back({static_cast<GLsizei>(indices.size()), static_cast<GLsizei>(list.size())});
    indices.insert(indices.end(), list.begin(), list.end());
  }
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
  // Unbound so that a later index buffer binding cannot change this mesh's VAO.
  gl::BindVertexArray(0);
  return &gpu;
}

GLuint GlResources::Texture(const std::shared_ptr<engine::Texture>& texture) {
  TextureEntry& entry = textures_[texture.get()];
  const std::shared_ptr<engine::Texture> alive = entry.owner.lock();
  if (!alive || alive.get() != texture.get()) {
    entry.owner = texture;
    entry.version = ~0ull;
  }
  if (entry.version == texture->version()) return entry.id;
  entry.version = texture->version();
  const Bitmap& image = texture->image();
  // Four bytes per pixel: a 2 x 2 image must hold 16. Widening the first factor keeps the product
  // from overflowing int.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    Log::Error("Texture '" + texture->name + "' has no pixels; drawn untextured");
    if (entry.id) gl::DeleteTextures(1, &entry.id);
    entry.id = 0;
    return 0;
  }
  if (!entry.id) gl::GenTextures(1, &entry.id);
  gl::BindTexture(GL_TEXTURE_2D, entry.id);
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool point = texture->filter == TextureFilter::Point;
  const std::vector<Bitmap> levels = point ? std::vector<Bitmap>() : texture->TakeMipLevels();
  // Told the levels before the first is uploaded, the driver makes room for all of them at once;
  // otherwise the software GPU moves the texture to a bigger home as each smaller copy arrives.
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size()));
  // Point textures have no smaller copies here, so their filter must not ask for mip levels.
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR_MIPMAP_NEAREST);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
  // Level 0 is the full image, so levels[0] goes to GL level 1; three smaller copies fill levels 1
  // to 3, which agrees with the maximum level set above.
  for (std::size_t level = 0; level < levels.size(); ++level) {
    const Bitmap& smaller = levels[level];
    gl::TexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level + 1), GL_RGBA8, smaller.width, smaller.height, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, smaller.pixels.data());
  }
  const GLint wrap = texture->wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return entry.id;
}

void GlResources::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (Expired(it->second.owner, it->first)) {
      Free(it->second);
      // erase returns the next iterator; the erased one may not be advanced.
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    const std::shared_ptr<engine::Texture> alive = it->second.owner.lock();
    if (!alive || alive.get() != it->first) {
      gl::DeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
