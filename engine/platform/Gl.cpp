/*
 * Defines the function pointers as null and later fills them, expanding the same list both times
 * so that the two cannot drift apart.
 */
#include "engine/platform/Gl.h"

#include <string>

#include "engine/core/Log.h"

namespace engine::gl {

#define STRAND_GL_DEFINE(type, name) type name = nullptr;
STRAND_GL_FUNCTIONS(STRAND_GL_DEFINE)
#undef STRAND_GL_DEFINE

}  // namespace engine::gl

namespace engine {

bool LoadGl(void* (*getProcAddress)(const char* name)) {
  bool complete = true;
// A missing function does not stop the loading: the rest are still looked up, and complete,
// cleared by the first gap, keeps later ones out of the log.
#define STRAND_GL_LOAD(type, name)                                                 \
  gl::name = reinterpret_cast<type>(getProcAddress("gl" #name));                   \
  if (!gl::name && complete) {                                                     \
    Log::Error("OpenGL function gl" #name " is missing; the 3D view stays empty"); \
    complete = false;                                                              \
  }
  STRAND_GL_FUNCTIONS(STRAND_GL_LOAD)
#undef STRAND_GL_LOAD
  return complete;
}

}  // namespace engine
