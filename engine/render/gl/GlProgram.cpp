/*
 * Turns GLSL text into a linked program that owns its GL object. Build compiles the vertex stage,
 * then the fragment stage, links the two, and wraps the program id in a GlProgram whose destructor
 * deletes it. A failure at any step logs the driver's message, releases what was made so far and
 * returns null.
 */
#include "engine/render/gl/GlProgram.h"

#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  (isProgram ? gl::GetProgramiv : gl::GetShaderiv)(object, GL_INFO_LOG_LENGTH, &length);
  // GL's length counts the terminating zero. With no log it is 0, and the one zero byte kept here
  // still makes text.data() a valid empty string.
  std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  if (isProgram) {
    gl::GetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    gl::GetShaderInfoLog(object, length, nullptr, text.data());
  }
  return text.data();
}

GLuint Compile(std::string_view name, GLenum stage, std::string_view body, std::string_view defines) {
  // GLSL wants #version first, and the defines must stand before the body whose conditionals test
  // them.
  const std::string source = "#version 330 core\n" + std::string(defines) + std::string(body);
  const GLuint shader = gl::CreateShader(stage);
  const char* text = source.c_str();
  gl::ShaderSource(shader, 1, &text, nullptr);
  gl::CompileShader(shader);
  GLint ok = GL_FALSE;
  gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    Log::Error("Shader " + std::string(name) + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               " does not compile: " + InfoLog(shader, false));
    gl::DeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::Build(std::string_view name, std::string_view vertex, std::string_view fragment,
                                            std::string_view defines) {
  const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex, defines);
  // Skipped when the vertex stage failed, so on failure only vs can be left to delete.
  const GLuint fs = vs ? Compile(name, GL_FRAGMENT_SHADER, fragment, defines) : 0;
  if (!vs || !fs) {
    if (vs) gl::DeleteShader(vs);
    return nullptr;
  }
  const GLuint program = gl::CreateProgram();
  gl::AttachShader(program, vs);
  gl::AttachShader(program, fs);
  gl::LinkProgram(program);
  // Attached shaders are only marked here; GL frees them together with the program.
  gl::DeleteShader(vs);
  gl::DeleteShader(fs);
  GLint ok = GL_FALSE;
  gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    Log::Error("Shader " + std::string(name) + " does not link: " + InfoLog(program, true));
    gl::DeleteProgram(program);
    return nullptr;
  }
  return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram() { gl::DeleteProgram(id_); }

}  // namespace engine
