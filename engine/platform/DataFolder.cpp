/*
 * Settles two folders: a writable one, created on demand, and a content one, which is merely
 * looked up. Failure shows differently: the first gives nullopt after logging, the second an empty
 * path with no log line, so its caller has to check.
 */
#include "engine/platform/DataFolder.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

std::optional<std::filesystem::path> ResolveDataFolder(const std::string& requested, const char* organisation,
                                                       const char* application) {
  std::filesystem::path folder;
  if (!requested.empty()) {
    folder = requested;
  } else {
    char* pref = SDL_GetPrefPath(organisation, application);
    if (!pref) {
      Log::Error(std::string("The user's data folder is not available: ") + SDL_GetError() +
                 "; pass --data-dir to choose one");
      return std::nullopt;
    }
    // The path takes its own copy of SDL's string, so the buffer can be freed right after.
    folder = pref;
    SDL_free(pref);
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder, ec)) {
    Log::Error("The data folder " + folder.string() +
               " cannot be created: " + (ec ? ec.message() : std::string("a file of that name is in the way")));
    return std::nullopt;
  }
  return folder;
}

std::filesystem::path FindContentFolder() {
  std::vector<std::filesystem::path> candidates;
  if (char* base = SDL_GetBasePath()) {
    const std::filesystem::path executableFolder = base;
    SDL_free(base);
    candidates.push_back(executableFolder / "content");
    // SDL ends the base path with a separator, which the first parent_path() merely strips:
    // "/opt/game/bin/" gives "/opt/game/bin", then "/opt/game", so "/opt/game/content" is tried.
    candidates.push_back(executableFolder.parent_path().parent_path() / "content");
  }
  candidates.push_back(std::filesystem::current_path() / "content");
  std::error_code ec;
  for (const auto& candidate : candidates) {
    if (std::filesystem::is_directory(candidate, ec)) return candidate;
  }
  return {};
}

}  // namespace engine
