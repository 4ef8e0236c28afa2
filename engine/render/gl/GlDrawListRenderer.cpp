#include "engine/render/gl/GlDrawListRenderer.h"

#include <cstddef>
#include <cstdint>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/GlOverlayShaders.h"

namespace engine {

std::unique_ptr<GlDrawListRenderer> GlDrawListRenderer::Create() {
  std::unique_ptr<GlDrawListRenderer> r(new GlDrawListRenderer());
  r->program_ = GlProgram::Build("draw list", gl_source::kDrawListVertex, gl_source::kDrawListFragment, "");
  if (!r->program_) return nullptr;
  r->viewProjection_ = r->program_->Uniform("uViewProjection");
  gl::UseProgram(r->program_->id());
  gl::Uniform1i(r->program_->Uniform("uTexture"), 0);
  gl::GenVertexArrays(1, &r->vao_);
  gl::GenBuffers(1, &r->vertexBuffer_);
  gl::GenBuffers(1, &r->indexBuffer_);
  gl::BindVertexArray(r->vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, r->vertexBuffer_);
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                          reinterpret_cast<const void*>(offsetof(DrawVertex, position)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                          reinterpret_cast<const void*>(offsetof(DrawVertex, uv)));
  gl::EnableVertexAttribArray(2);
  gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                          reinterpret_cast<const void*>(offsetof(DrawVertex, color)));
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, r->indexBuffer_);
  gl::BindVertexArray(0);
  return r;
}

GlDrawListRenderer::~GlDrawListRenderer() {
  gl::DeleteVertexArrays(1, &vao_);
  gl::DeleteBuffers(1, &vertexBuffer_);
  gl::DeleteBuffers(1, &indexBuffer_);
}

int GlDrawListRenderer::Draw(const DrawList& list, const glm::mat4& viewProjection, GlResources& resources) {
  if (list.empty()) return 0;
  gl::UseProgram(program_->id());
  gl::UniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(DrawVertex)),
                 list.vertices().data(), GL_STREAM_DRAW);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices().size() * sizeof(std::uint32_t)),
                 list.indices().data(), GL_STREAM_DRAW);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::Enable(GL_BLEND);
  gl::Disable(GL_CULL_FACE);  // UI quads are seen from either side once turned to the camera
  int calls = 0;
  for (const DrawBatch& batch : list.batches()) {
    gl::BlendFunc(GL_SRC_ALPHA, batch.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    gl::BindTexture(GL_TEXTURE_2D, resources.Texture(batch.texture));
    gl::DrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<std::uintptr_t>(batch.firstIndex) * sizeof(std::uint32_t)));
    ++calls;
  }
  gl::Enable(GL_CULL_FACE);
  gl::BindVertexArray(0);
  return calls;
}

}  // namespace engine
