#pragma once
// SHA-256, for deriving identifiers that must not reveal what they were made from.

#include <string>
#include <string_view>

namespace engine {

/// The SHA-256 digest of data as 64 lower-case hex digits.
std::string Sha256Hex(std::string_view data);

}  // namespace engine
