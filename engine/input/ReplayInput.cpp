/*
 * Copies out one recorded frame per poll, and delivers nothing once all are played.
 */
#include "engine/input/ReplayInput.h"

namespace engine {

void ReplayInput::Poll(std::vector<InputEvent>& out, const InputService&) {
  if (finished()) return;
  const std::vector<InputEvent>& events = frames_[next_++].events;
  out.insert(out.end(), events.begin(), events.end());
}

}  // namespace engine
