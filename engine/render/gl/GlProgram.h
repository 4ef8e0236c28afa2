#pragma once
// GlProgram: a linked GLSL program. Compile and link errors go to the log with the program's
// name and the driver's message; Build then returns null.

#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/Gl.h"

namespace engine {

class GlProgram {
 public:
  /// `defines` is inserted after the #version line (e.g. "#define TEXTURED\n").
  static std::unique_ptr<GlProgram> Build(std::string_view name, std::string_view vertex, std::string_view fragment,
                                          std::string_view defines);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  GLuint id() const { return id_; }
  /// -1 when the program has no such active uniform (setting -1 is ignored by GL).
  GLint Uniform(const char* name) const { return gl::GetUniformLocation(id_, name); }

 private:
  explicit GlProgram(GLuint id) : id_(id) {}
  GLuint id_;
};

}  // namespace engine
