#pragma once
// Where the game keeps what it writes: preferences and logs.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// The requested folder when one is given, else the user's data folder for this application
/// (SDL's pref path). The folder is created when missing; nullopt (logged) when it cannot be.
std::optional<std::filesystem::path> ResolveDataFolder(const std::string& requested, const char* organisation,
                                                       const char* application);

/// The game's content folder: "content" beside the executable or its parent folder, else in the
/// working folder. Empty when none exists.
std::filesystem::path FindContentFolder();

}  // namespace engine
