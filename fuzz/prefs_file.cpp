// prefs.json: any file in its place opens a store (keeping a damaged file's text aside), and
// what the store then writes opens again to the same store.
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PrefsStore.h"

namespace {

// One folder for the whole run, removed at exit.
struct Folder {
  Folder() {
    engine::Log::SetStderrEnabled(false);
    std::filesystem::create_directories(path);
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("strand-fuzz-prefs-" + std::to_string(getpid()));
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Folder folder;
  const std::filesystem::path file = folder.path / "prefs.json";
  if (!engine::WriteFileAtomically(file, std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
  std::string written;
  {
    engine::PrefsStore store(file);
    written = store.ToJson();
    store.SetInt("fuzz", 1);
    store.DeleteKey("fuzz");
    if (!store.Flush()) std::abort();
  }
  if (engine::PrefsStore(file).ToJson() != written) std::abort();
  return 0;
}
