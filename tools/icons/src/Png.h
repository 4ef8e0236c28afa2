#pragma once
// Png: encoding sprites as PNG files (straight RGBA, 8 bits per channel).

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/icons/src/Image.h"

namespace icons {

/// The image as PNG bytes; the same image always gives the same bytes.
std::vector<std::uint8_t> EncodePng(const Image& image);

/// Writes bytes to path, replacing the file; false (with a message on stderr) when it fails.
bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace icons
