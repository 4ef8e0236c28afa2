#include "engine/render/gl/GlFramesInFlight.h"

namespace engine {

namespace {
// A frame that takes longer than this is not waited for further: commands stay in order
// whatever happens, so going on is safe, only the queue grows for a moment.
constexpr GLuint64 kWaitLimitNanoseconds = 1'000'000'000;
}  // namespace

GlFramesInFlight::~GlFramesInFlight() {
  for (GLsync end : ends_) {
    if (end) gl::DeleteSync(end);
  }
}

void GlFramesInFlight::BeginFrame() {
  GLsync& oldest = ends_[static_cast<std::size_t>(next_)];
  if (!oldest) return;
  gl::ClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitLimitNanoseconds);
  gl::DeleteSync(oldest);
  oldest = nullptr;
}

void GlFramesInFlight::EndFrame() {
  GLsync& end = ends_[static_cast<std::size_t>(next_)];
  if (end) gl::DeleteSync(end);  // a frame that skipped BeginFrame
  end = gl::FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  next_ = (next_ + 1) % kLimit;
  gl::Flush();
}

bool GlFramesInFlight::Idle() const {
  const GLsync latest = ends_[static_cast<std::size_t>((next_ + kLimit - 1) % kLimit)];
  if (!latest) return true;
  GLint status = GL_UNSIGNALED;
  gl::GetSynciv(latest, GL_SYNC_STATUS, 1, nullptr, &status);
  return status == GL_SIGNALED;
}

}  // namespace engine
