// A replay file: refused with a reason or read; what is read writes out and reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/input/InputRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<engine::InputRecording> recording = engine::InputRecording::Parse(text, &error);
  if (!recording) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const std::string written = recording->ToText();
  const std::optional<engine::InputRecording> again = engine::InputRecording::Parse(written, &error);
  if (!again || again->ToText() != written) std::abort();
  return 0;
}
