#pragma once
// The deployment settings of the analytics services, read from content/settings/analytics.json.

#include <filesystem>
#include <string>

namespace Vellum::Analytics {

struct AnalyticsSettings {
  std::string AdMediationSdkKey;        ///< 86 letters, digits and hyphens
  std::string AttributionAndroidToken;  ///< 12 lower-case letters and digits
  std::string AttributionIosToken;      ///< same form

  /// Reads the settings file. A missing or broken file, or a value of the wrong form, is logged
  /// (never with the value) and that setting is left as read or empty.
  static AnalyticsSettings Load(const std::filesystem::path& file);
};

}  // namespace Vellum::Analytics
