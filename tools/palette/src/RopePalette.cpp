/*
 * Collects the rope colours from the material JSON files, turning each unreadable one into a
 * problem message instead of stopping.
 */
#include "tools/palette/src/RopePalette.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

namespace palette {

std::vector<NamedColour> LoadRopeColours(const std::filesystem::path& contentRoot, std::vector<std::string>& problems) {
  std::vector<std::filesystem::path> files;
  const auto dir = contentRoot / "materials";
  if (std::filesystem::is_directory(dir)) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("rope_", 0) == 0 && entry.path().extension() == ".json") files.push_back(entry.path());
    }
  }
  // Directory iteration order is unspecified; sorting makes the result repeatable.
  std::sort(files.begin(), files.end());
  std::vector<NamedColour> colours;
  for (const auto& file : files) {
    // The false turns off exceptions: malformed JSON yields a discarded value, which fails
    // is_object and is reported like a missing colour.
    const auto json = nlohmann::json::parse(std::ifstream(file), nullptr, false);
    Rgb rgb;
    if (!json.is_object() || !json.contains("color") || !json["color"].is_string() ||
        !ParseHex(json["color"].get<std::string>(), rgb)) {
      problems.push_back(file.string() + ": no \"color\" like #RRGGBB");
      continue;
    }
    colours.push_back({file.stem().string(), rgb});
  }
  return colours;
}

}  // namespace palette
