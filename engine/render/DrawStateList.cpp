/*
 * Reads a JSON array of strings into a list of names and writes such a list back in the same form.
 * Reading is lenient per entry but not per file: a wrong entry loses only itself, while a root
 * that is not an array yields no names. Order and duplicates are kept both ways.
 */
#include "engine/render/DrawStateList.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/scene/Content.h"

namespace engine {

std::vector<std::string> LoadDrawStateList(std::string_view contentFile) {
  nlohmann::ordered_json json;
  if (!Content::ReadJson(contentFile, json)) return {};
  if (!json.is_array()) {
    Log::Error(std::string(contentFile) + " is not a list of draw states; none are prepared ahead");
    return {};
  }
  std::vector<std::string> names;
  int skipped = 0;
  for (const auto& entry : json) {
    if (entry.is_string()) {
      names.push_back(entry.get<std::string>());
    } else {
      ++skipped;
    }
  }
  // Reported once with a total, so a badly damaged list does not flood the log.
  if (skipped > 0) {
    Log::Error(std::string(contentFile) + ": " + std::to_string(skipped) + " entries are not names; left out");
  }
  return names;
}

bool SaveDrawStateList(const std::filesystem::path& path, const std::vector<std::string>& names) {
  std::string text = "[\n";
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Dumping through the JSON library quotes and escapes the name. The last entry gets no comma,
    // which JSON forbids there; an empty list still gives a valid empty array.
    text += " " + nlohmann::json(names[i]).dump() + (i + 1 < names.size() ? ",\n" : "\n");
  }
  text += "]\n";
  std::string error;
  if (WriteFileAtomically(path, text, &error)) return true;
  Log::Error("The draw states cannot be written to " + path.string() + ": " + error);
  return false;
}

}  // namespace engine
