/*
 * Turns names relative to one root folder into full paths and reads the files there as text or
 * JSON. ReadJson goes through ReadText, which goes through PathOf, so the path check covers both
 * kinds of read.
 */
#include "engine/scene/Content.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A function-local static is built on first use, so it is ready even for calls made during static
// initialisation.
std::filesystem::path& Root() {
  static std::filesystem::path root = STRAND_CONTENT_DIR;
  return root;
}

// Judges the text alone, without touching the disk: "a/../b" is refused although it would stay
// inside.
bool Acceptable(std::string_view relative) {
  if (relative.empty()) return false;
  const std::filesystem::path p(relative);
  if (p.is_absolute() || p.has_root_name()) return false;
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

const std::filesystem::path& Content::root() { return Root(); }
void Content::SetRoot(std::filesystem::path root) { Root() = std::move(root); }

std::optional<std::filesystem::path> Content::PathOf(std::string_view relative) {
  if (!Acceptable(relative)) {
    Log::Error("Content path '" + std::string(relative) + "' is not a relative path inside the content folder");
    return std::nullopt;
  }
  return Root() / std::filesystem::path(relative);
}

bool Content::ReadText(std::string_view relative, std::string& out) {
  const auto path = PathOf(relative);
  if (!path) return false;
  // Binary mode keeps line endings as they are stored.
  std::ifstream in(*path, std::ios::binary);
  if (!in) {
    Log::Error("Cannot read content file " + path->string());
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

bool Content::ReadJson(std::string_view relative, nlohmann::ordered_json& out) {
  std::string text;
  if (!ReadText(relative, text)) return false;
  try {
    // Assigned only after a complete parse, so a syntax error leaves out as it was.
    out = nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::json::exception& e) {  // syntax errors, and numbers beyond a double
    Log::Error(std::string(relative) + ": not valid JSON (" + e.what() + ")");
    return false;
  }
  return true;
}

}  // namespace engine
