#pragma once
// AnalyticsJournal: where the default analytics backends put each call: one JSON object per line
// appended to a file (analytics.jsonl in the data folder). Nothing is sent anywhere.

#include <filesystem>

#include <nlohmann/json.hpp>

namespace Vellum::Analytics {

class AnalyticsJournal {
 public:
  /// A journal appending to file; an empty path keeps nothing.
  explicit AnalyticsJournal(std::filesystem::path file) : file_(std::move(file)) {}

  /// Appends one line: {"service": service, "call": call, ...values}. Values must hold no secret
  /// in the clear (see Redact).
  void Write(std::string_view service, std::string_view call, const nlohmann::ordered_json& values = {});

  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  bool failed_ = false;
};

}  // namespace Vellum::Analytics
