#pragma once
// The rope colours as the game ships them: the colour of every content/materials/rope_*.json,
// in file-name order.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/palette/src/ColourDifference.h"

namespace palette {

struct NamedColour {
  std::string name;
  Rgb colour;
};

/// Logs nothing; a file without a readable "color" is skipped and named in `problems`.
std::vector<NamedColour> LoadRopeColours(const std::filesystem::path& contentRoot, std::vector<std::string>& problems);

}  // namespace palette
