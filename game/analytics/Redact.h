#pragma once
// Secrets (SDK keys, app tokens, device ids) are only ever written redacted.

#include <string>
#include <string_view>

namespace Vellum::Analytics {

/// A few leading characters followed by "…": enough to tell two secrets apart, never enough to
/// use one. Short secrets show no characters at all.
std::string Redact(std::string_view secret);

}  // namespace Vellum::Analytics
