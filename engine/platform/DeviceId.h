#pragma once
// The device's unique identifier as this application sees it.

#include <string>
#include <string_view>

namespace engine {

/// Stable for this machine and application, and different between applications: the machine's
/// id (/etc/machine-id) hashed with the application's name, never the machine id itself. Empty
/// (logged) when the machine has no id. Treat it as a secret: write it only redacted.
std::string DeviceUniqueIdentifier(std::string_view application);

}  // namespace engine
