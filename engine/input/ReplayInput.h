#pragma once
// ReplayInput: an input source that plays the frames of a recording back, one frame a poll.

#include "engine/input/InputRecording.h"
#include "engine/input/InputSource.h"

namespace engine {

class ReplayInput final : public InputSource {
 public:
  explicit ReplayInput(std::vector<RecordedFrame> frames) : frames_(std::move(frames)) {}

  /// The length of the frame the next poll delivers; 0 once all are played.
  double nextFrameSeconds() const { return finished() ? 0.0 : frames_[next_].seconds; }
  bool finished() const { return next_ >= frames_.size(); }
  std::size_t framesLeft() const { return frames_.size() - next_; }

  void Poll(std::vector<InputEvent>& out, const InputService& service) override;

 private:
  std::vector<RecordedFrame> frames_;
  std::size_t next_ = 0;
};

}  // namespace engine
