#pragma once
// Reading a level number typed by a tester.

#include <optional>
#include <string>
#include <string_view>

namespace Vellum::DeveloperUtilities {

/// A 32-bit integer as typed: optional white space around it and an optional sign, digits
/// only. None for anything else, or a number outside the 32-bit range.
std::optional<int> ParseInt32(std::string_view text);

struct LevelNumberResult {
  std::optional<int> level;
  std::string whyNot;  ///< set when level is empty
};
/// A level to jump to: a 32-bit integer of at least 1.
LevelNumberResult ParseLevelNumber(std::string_view text);

}  // namespace Vellum::DeveloperUtilities
