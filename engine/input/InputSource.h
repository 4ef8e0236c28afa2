#pragma once
// InputSource: where input events come from (the window library, a test script, autoplay).

#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class InputService;

class InputSource {
 public:
  virtual ~InputSource() = default;
  /// Appends the events that arrived since the last poll, oldest first. Called once per frame
  /// in the input stage; the service's state is still that of the previous frame.
  virtual void Poll(std::vector<InputEvent>& out, const InputService& service) = 0;
};

}  // namespace engine
