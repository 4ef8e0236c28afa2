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

}  // namespace engine
