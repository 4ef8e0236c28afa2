#include "game/analytics/Redact.h"

#include <algorithm>

namespace Vellum::Analytics {

std::string Redact(std::string_view secret) {
  // At most a quarter, and never more than four characters.
  const std::size_t shown = std::min<std::size_t>(4, secret.size() / 4);
  return std::string(secret.substr(0, shown)) + "…";
}

}  // namespace Vellum::Analytics
