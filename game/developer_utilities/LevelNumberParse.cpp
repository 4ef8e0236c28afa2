/*
 * Turns typed text into a level number in two layers: ParseInt32 does the strict reading, and
 * ParseLevelNumber adds the lower bound of 1 and a message for each refusal.
 */
#include "game/developer_utilities/LevelNumberParse.h"

#include <cctype>
#include <charconv>
#include <limits>

namespace Vellum::DeveloperUtilities {

std::optional<int> ParseInt32(std::string_view text) {
  auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // from_chars accepts a minus sign itself, so without this check "--5" would have its second sign
  // parsed as well and come out as 5.
  for (const char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  }
  // Wider than int so that 2147483648 fits before the sign is applied, which lets -2147483648
  // pass. Digits too many even for this type make from_chars report an error.
  long long magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  const long long value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

LevelNumberResult ParseLevelNumber(std::string_view text) {
  const std::optional<int> value = ParseInt32(text);
  if (!value) {
    return {std::nullopt, "'" + std::string(text) + "' is not a whole number between -2147483648 and 2147483647"};
  }
  if (*value < 1) return {std::nullopt, "levels are numbered from 1; " + std::to_string(*value) + " is not a level"};
  return {value, {}};
}

}  // namespace Vellum::DeveloperUtilities
