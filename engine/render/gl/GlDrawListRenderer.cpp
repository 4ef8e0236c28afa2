#include "engine/render/gl/GlDrawListRenderer.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/GlOverlayShaders.h"
#include "engine/render/gl/GlShaderSource.h"

namespace engine {

std::unique_ptr<GlDrawListRenderer> GlDrawListRenderer::Create() {
  std::unique_ptr<GlDrawListRenderer> r(new GlDrawListRenderer());
  auto build = [](Variant& variant, const char* name, const char* defines) {
    variant.program = GlProgram::Build(name, gl_source::kDrawListVertex,
                                       std::string(gl_source::kFrameEffects) + gl_source::kDrawListFragment, defines);
    if (!variant.program) return false;
    variant.viewProjection = variant.program->Uniform("uViewProjection");
    variant.effects.Find(*variant.program);
    gl::UseProgram(variant.program->id());
    gl::Uniform1i(variant.program->Uniform("uTexture"), 0);
    return true;
  };
  if (!build(r->plain_, "draw list (plain)", "") || !build(r->textured_, "draw list", "#define TEXTURED\n")) {
    return nullptr;
  }
  for (BufferSet& set : r->sets_) {
    gl::GenVertexArrays(1, &set.vao);
    gl::GenBuffers(1, &set.vertices);
    gl::GenBuffers(1, &set.indices);
    gl::BindVertexArray(set.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, set.vertices);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                            reinterpret_cast<const void*>(offsetof(DrawVertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                            reinterpret_cast<const void*>(offsetof(DrawVertex, uv)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                            reinterpret_cast<const void*>(offsetof(DrawVertex, color)));
    gl::EnableVertexAttribArray(3);
    gl::VertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                            reinterpret_cast<const void*>(offsetof(DrawVertex, textured)));
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, set.indices);
  }
  gl::BindVertexArray(0);
  return r;
}

GlDrawListRenderer::~GlDrawListRenderer() {
  for (BufferSet& set : sets_) {
    gl::DeleteVertexArrays(1, &set.vao);
    gl::DeleteBuffers(1, &set.vertices);
    gl::DeleteBuffers(1, &set.indices);
  }
}

int GlDrawListRenderer::Draw(const DrawList& list, const glm::mat4& viewProjection, GlResources& resources,
                             const FrameEffects& effects) {
  if (list.empty()) return 0;
  const BufferSet& set = sets_[next_];
  next_ = (next_ + 1) % kBufferSets;
  gl::BindVertexArray(set.vao);
  gl::BindBuffer(GL_ARRAY_BUFFER, set.vertices);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(DrawVertex)),
                 list.vertices().data(), GL_STREAM_DRAW);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices().size() * sizeof(std::uint32_t)),
                 list.indices().data(), GL_STREAM_DRAW);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::Enable(GL_BLEND);
  gl::Disable(GL_CULL_FACE);  // UI quads are seen from either side once turned to the camera
  int calls = 0;
  const Variant* bound = nullptr;
  bool boundAdditive = false;
  for (const DrawBatch& batch : list.batches()) {
    if (batch.indexCount == 0) continue;
    const Variant& variant = batch.texture ? textured_ : plain_;
    if (&variant != bound || batch.additive != boundAdditive) {
      if (&variant != bound) gl::UseProgram(variant.program->id());
      gl::UniformMatrix4fv(variant.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
      variant.effects.Set(effects, batch.additive ? 1.0f : 0.0f);
      bound = &variant;
      boundAdditive = batch.additive;
    }
    gl::BlendFunc(GL_SRC_ALPHA, batch.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    if (batch.texture) gl::BindTexture(GL_TEXTURE_2D, resources.Texture(batch.texture));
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
