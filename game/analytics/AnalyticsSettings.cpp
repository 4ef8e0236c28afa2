/*
 * Loads the three service keys from a JSON file. Load handles failures of the whole file by
 * returning empty settings, while Read handles each key by itself, so one bad entry does not cost
 * the others. Problems are logged by setting name and file, without the value.
 */
#include "game/analytics/AnalyticsSettings.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace Vellum::Analytics {
namespace {

// The unsigned char parameter matters: std::isalnum is undefined for negative values, which plain
// char can give for non-ASCII bytes.
bool IsSdkKey(const std::string& s) {
  return s.size() == 86 && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) || c == '-'; });
}

bool IsAppToken(const std::string& s) {
  return s.size() == 12 &&
         std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) || std::islower(c); });
}

void Read(const nlohmann::json& doc, const char* name, bool (*valid)(const std::string&), const char* form,
          const std::filesystem::path& file, std::string& out) {
  auto it = doc.find(name);
  // A value that is not a string, such as a number or null, counts as missing and leaves out
  // untouched.
  if (it == doc.end() || !it->is_string()) {
    engine::Log::Error(std::string("Analytics setting ") + name + " is missing from " + file.string());
    return;
  }
  out = it->get<std::string>();
  // A wrong form only warns; the value is already stored and will be used.
  if (!valid(out)) {
    engine::Log::Warning(std::string("Analytics setting ") + name + " in " + file.string() + " is not " + form);
  }
}

}  // namespace

AnalyticsSettings AnalyticsSettings::Load(const std::filesystem::path& file) {
  AnalyticsSettings settings;
  std::string error;
  const std::optional<std::string> text = engine::ReadWholeFile(file, &error);
  if (!text) {
    engine::Log::Error("Analytics settings not read (" + error + "); the services start without keys");
    return settings;
  }
  // With exceptions turned off, broken JSON gives a discarded value, which fails the is_object
  // test below just as an array would.
  const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (!doc.is_object()) {
    engine::Log::Error("Analytics settings " + file.string() +
                       " are not a JSON object; the services start without keys");
    return settings;
  }
  Read(doc, "AdMediationSdkKey", IsSdkKey, "86 letters, digits and hyphens", file, settings.AdMediationSdkKey);
  Read(doc, "AttributionAndroidToken", IsAppToken, "12 lower-case letters and digits", file,
       settings.AttributionAndroidToken);
  Read(doc, "AttributionIosToken", IsAppToken, "12 lower-case letters and digits", file, settings.AttributionIosToken);
  return settings;
}

}  // namespace Vellum::Analytics
