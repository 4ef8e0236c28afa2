// The saved-state document: whatever is stored loads without a crash, and the state it gives
// saves as a document that loads back cleanly to the same state.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/core/SaveLoadData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SaveLoadData state;
  state.LoadJson(std::string(reinterpret_cast<const char*>(data), size));
  const std::string saved = state.ToJson();
  SaveLoadData reloaded;
  if (!reloaded.LoadJson(saved).empty() || reloaded.ToJson() != saved) std::abort();
  return 0;
}
