#pragma once
// The developer access code is a secret of the studio: it never ships in content that a player
// gets. It comes from the environment (STRANDRUSH_DEVELOPER_CODE) or from
// settings/developer.json ({"accessCode": "...."}), a file the repository ignores and release
// builds leave out. Without either, the developer panel stays locked.

#include <optional>
#include <string>

namespace Vellum::DeveloperUtilities {

/// The configured code; none when nothing (or an empty code) is configured. A broken settings
/// file is reported without its contents.
std::optional<std::string> LoadDeveloperAccessCode();

}  // namespace Vellum::DeveloperUtilities
