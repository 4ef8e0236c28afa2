/*
 * Appends each call as one JSON line, opening the file anew every time, so a failed write does not
 * stop later ones.
 */
#include "game/analytics/AnalyticsJournal.h"

#include <fstream>

#include "engine/core/Log.h"

namespace Vellum::Analytics {

void AnalyticsJournal::Write(std::string_view service, std::string_view call, const nlohmann::ordered_json& values) {
  if (file_.empty()) return;
  nlohmann::ordered_json line = {{"service", service}, {"call", call}};
  // A value keyed "service" or "call" would replace the one set above.
  if (values.is_object()) line.update(values);
  std::ofstream out(file_, std::ios::app | std::ios::binary);
  out << line.dump() << '\n';
  out.flush();
  // Warns once per run of failures; a successful write arms the warning again.
  if (!out && !failed_) engine::Log::Warning("Analytics journal " + file_.string() + " cannot be written");
  failed_ = !out;
}

}  // namespace Vellum::Analytics
