/*
 * Turns a DrawList into GL draw calls, one for each batch that has indices. Create builds both
 * programs and the buffer sets up front; Draw then uploads a whole list into the next set and
 * walks its batches in order, switching program, uniforms, blending and texture as they ask. Each
 * draw is noted in the shared GlDrawStateLog just before it is issued. Prepare issues the same
 * kind of draw from a fixed one-vertex set, so it needs no list.
 */
#include "engine/render/gl/GlDrawListRenderer.h"

#include <cstddef>
#include <cstdint>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/GlOverlayShaders.h"

namespace engine {
namespace {

// An attribute pointer keeps the buffer bound to GL_ARRAY_BUFFER at the time it is set, so the
// vertex buffer is bound first; the index buffer binding is itself part of the vertex array. All
// three objects stay bound on return, which Create relies on.
void MakeBufferSet(GLuint& vao, GLuint& vertices, GLuint& indices) {
  gl::GenVertexArrays(1, &vao);
  gl::GenBuffers(1, &vertices);
  gl::GenBuffers(1, &indices);
  gl::BindVertexArray(vao);
  gl::BindBuffer(GL_ARRAY_BUFFER, vertices);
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
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
}

}  // namespace

std::unique_ptr<GlDrawListRenderer> GlDrawListRenderer::Create(GlDrawStateLog& log) {
  std::unique_ptr<GlDrawListRenderer> r(new GlDrawListRenderer(log));
  auto build = [](Variant& variant, const char* name, const char* defines) {
    variant.program = GlProgram::Build(name, gl_source::kDrawListVertex, gl_source::kDrawListFragment, defines);
    if (!variant.program) return false;
    variant.viewProjection = variant.program->Uniform("uViewProjection");
    variant.gradeScale = variant.program->Uniform("uGradeScale");
    variant.grade = variant.program->Uniform("uGrade");
    // glUniform writes to the program in use. The value stays with the program, so unit 0 is set
    // once here and not per draw.
    gl::UseProgram(variant.program->id());
    gl::Uniform1i(variant.program->Uniform("uTexture"), 0);
    return true;
  };
  // On failure the destructor runs with the buffer names still 0, which GL's delete calls ignore.
  if (!build(r->plain_, "draw list (plain)", "") || !build(r->textured_, "draw list", "#define TEXTURED\n")) {
    return nullptr;
  }
  for (BufferSet& set : r->sets_) MakeBufferSet(set.vao, set.vertices, set.indices);
  MakeBufferSet(r->empty_.vao, r->empty_.vertices, r->empty_.indices);
  // The empty set is still bound from the call above, so these uploads land in it. All three
  // indices name the one vertex, so the triangle has no area and covers no pixels.
  const DrawVertex vertex{};
  const std::uint32_t indices[3] = {0, 0, 0};
  gl::BufferData(GL_ARRAY_BUFFER, sizeof vertex, &vertex, GL_STATIC_DRAW);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
  gl::BindVertexArray(0);
  return r;
}

GlDrawListRenderer::~GlDrawListRenderer() {
  for (BufferSet& set : sets_) {
    gl::DeleteVertexArrays(1, &set.vao);
    gl::DeleteBuffers(1, &set.vertices);
    gl::DeleteBuffers(1, &set.indices);
  }
  gl::DeleteVertexArrays(1, &empty_.vao);
  gl::DeleteBuffers(1, &empty_.vertices);
  gl::DeleteBuffers(1, &empty_.indices);
}

// state.target is only noted, not bound. The matrix and grade uniforms are left alone, as no pixel
// depends on them here.
void GlDrawListRenderer::Prepare(const GlDrawState& state, GLuint texture) {
  const Variant& variant = state.variant ? textured_ : plain_;
  gl::UseProgram(variant.program->id());
  gl::BindVertexArray(empty_.vao);
  gl::ActiveTexture(GL_TEXTURE0);
  if (state.variant) gl::BindTexture(GL_TEXTURE_2D, texture);
  ApplyDepth(state.depth);
  ApplyBlend(state.blend);
  gl::Disable(GL_CULL_FACE);
  log_.Note(state);
  gl::DrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
  gl::Enable(GL_CULL_FACE);
  gl::BindVertexArray(0);
}

int GlDrawListRenderer::Draw(const DrawList& list, const glm::mat4& viewProjection, GlResources& resources,
                             GlDepth depth, GlTarget target, const ColorGrade& grade) {
  if (list.empty()) return 0;
  // Sets are taken in turn, 0, 1, 2, 3 and 0 again, so the fifth non-empty list refills the first
  // one.
  const BufferSet& set = sets_[next_];
  next_ = (next_ + 1) % kBufferSets;
  gl::BindVertexArray(set.vao);
  gl::BindBuffer(GL_ARRAY_BUFFER, set.vertices);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(DrawVertex)),
                 list.vertices().data(), GL_STREAM_DRAW);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices().size() * sizeof(std::uint32_t)),
                 list.indices().data(), GL_STREAM_DRAW);
  gl::ActiveTexture(GL_TEXTURE0);
  ApplyDepth(depth);
  gl::Disable(GL_CULL_FACE);  // UI quads are seen from either side once turned to the camera
  int calls = 0;
  const Variant* bound = nullptr;
  bool boundAdditive = false;
  for (const DrawBatch& batch : list.batches()) {
    if (batch.indexCount == 0) continue;
    const Variant& variant = batch.texture ? textured_ : plain_;
    // Uniforms belong to a program, so a switch sends them again. A change of additive alone does
    // too, because additive batches get a grade offset of 0.
    if (&variant != bound || batch.additive != boundAdditive) {
      if (&variant != bound) gl::UseProgram(variant.program->id());
      gl::UniformMatrix4fv(variant.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
      gl::Uniform3f(variant.gradeScale, grade.scale.r, grade.scale.g, grade.scale.b);
      gl::Uniform2f(variant.grade, batch.additive ? 0.0f : grade.offset, grade.saturation);
      bound = &variant;
      boundAdditive = batch.additive;
    }
    GlDrawState state;
    state.pass = GlPass::DrawList;
    state.variant = batch.texture ? 1 : 0;
    state.blend = batch.additive ? GlBlend::Additive : GlBlend::Alpha;
    state.depth = depth;
    state.target = target;
    ApplyBlend(state.blend);
    if (batch.texture) {
      gl::BindTexture(GL_TEXTURE_2D, resources.Texture(batch.texture));
      state.texture = GlTextureKind::Of(*batch.texture);
    }
    log_.Note(state);
    // With a bound index buffer the pointer is a byte offset: firstIndex 6 becomes 24.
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
