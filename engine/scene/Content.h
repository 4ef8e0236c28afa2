#pragma once
// Content: the folder of game data (scenes, templates, settings...). Paths given to it are
// relative to the content folder; names that would leave it ("..", absolute paths) are refused.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Content {
 public:
  static const std::filesystem::path& root();
  static void SetRoot(std::filesystem::path root);

  /// The full path of a content file, or nothing when the relative path is not acceptable.
  static std::optional<std::filesystem::path> PathOf(std::string_view relative);
  /// Reads and parses a JSON content file; on failure logs an error naming the file and the
  /// place of a syntax error, and returns false.
  static bool ReadJson(std::string_view relative, nlohmann::ordered_json& out);
  /// Reads a whole content file as text; false (logged) when it cannot be read.
  static bool ReadText(std::string_view relative, std::string& out);
};

}  // namespace engine
