// The saved-state document: whatever is stored loads without a crash, and the state it gives
// saves as a document that loads back cleanly to the same state.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/SaveLoadData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Stored values tell the world's save system of changes; here there is none to tell.
  static const bool quiet = (engine::Log::SetStderrEnabled(false), true);
  (void)quiet;
  static engine::World world;
  SaveLoadData state;
  state.LoadJson(std::string(reinterpret_cast<const char*>(data), size));
  const std::string saved = state.ToJson();
  SaveLoadData reloaded;
  if (!reloaded.LoadJson(saved).empty() || reloaded.ToJson() != saved) std::abort();
  return 0;
}
