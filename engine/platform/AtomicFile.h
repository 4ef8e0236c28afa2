#pragma once
// Whole-file reads and crash-safe whole-file writes.

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Replaces the file's contents so that a reader (or the next run, after a crash or a full disk)
/// sees either the old file or the whole new one: the text goes to "<path>.tmp" beside it, is
/// synced to storage, then renamed over path. On failure the old file is untouched, the temp file
/// is removed, false is returned and the reason goes to *error.
/// With `abandon`, the write looks at it between pieces of the text and before the sync and the
/// rename: once it is set, the write stops there as a failure that leaves the old file untouched.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents, std::string* error = nullptr,
                         const std::atomic<bool>* abandon = nullptr);

/// Where the damaged copy number n (from 1) of a file or key goes: "<name>.corrupt", then
/// "<name>.corrupt.2" and on up to kDamagedCopies.
inline constexpr int kDamagedCopies = 5;
std::string DamagedCopyName(std::string_view name, int n);

/// Keeps the text of a damaged file beside it without replacing an earlier copy: the first free
/// name of DamagedCopyName, or the last one once all are taken. Returns the path written, or an
/// empty path when it failed (the reason goes to *error).
std::filesystem::path KeepDamagedCopy(const std::filesystem::path& path, std::string_view contents,
                                      std::string* error = nullptr);

/// The whole file; nullopt when it cannot be read (the reason goes to *error).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace engine
