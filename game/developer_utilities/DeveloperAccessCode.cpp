#include "game/developer_utilities/DeveloperAccessCode.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Content.h"

namespace Vellum::DeveloperUtilities {

std::optional<std::string> LoadDeveloperAccessCode() {
  if (const char* fromEnvironment = std::getenv("STRANDRUSH_DEVELOPER_CODE"); fromEnvironment && *fromEnvironment) {
    return std::string(fromEnvironment);
  }
  constexpr const char* kFile = "settings/developer.json";
  const auto path = engine::Content::PathOf(kFile);
  std::error_code missing;
  if (!path || !std::filesystem::exists(*path, missing)) return std::nullopt;
  // Parsed here rather than by the content reader: a parse error message quotes what it read,
  // and that would put the secret in the log.
  std::ifstream in(*path);
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object() || !doc.contains("accessCode") || !doc["accessCode"].is_string() ||
      doc["accessCode"].get<std::string>().empty()) {
    engine::Log::Error(std::string(kFile) +
                       ": expected {\"accessCode\": \"<code>\"}; the developer panel stays locked");
    return std::nullopt;
  }
  return doc["accessCode"].get<std::string>();
}

}  // namespace Vellum::DeveloperUtilities
