#pragma once
// Whole-file reads and crash-safe whole-file writes.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Replaces the file's contents so that a reader (or the next run, after a crash or a full disk)
/// sees either the old file or the whole new one: the text goes to "<path>.tmp" beside it, is
/// synced to storage, then renamed over path. On failure the old file is untouched, the temp file
/// is removed, false is returned and the reason goes to *error.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents, std::string* error = nullptr);

/// The whole file; nullopt when it cannot be read (the reason goes to *error).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace engine
