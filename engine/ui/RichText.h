#pragma once
// Rich text: labels may style parts of their text with tags:
//   <b>…</b> bold, <i>…</i> italic, <u>…</u> underline, <s>…</s> strike-through,
//   <color=#RGB|#RGBA|#RRGGBB|#RRGGBBAA|name>…</color> (names: black, blue, green, orange,
//   purple, red, white, yellow; the value may be quoted), <size=N>…</size> or <size=N%>.
// Tags nest. Anything that is not a well-formed known tag is shown as it stands; a closing tag
// with nothing open is dropped.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

struct TextRun {
  std::string text;
  std::optional<glm::vec4> color;  ///< replaces the label's colour when set
  std::optional<float> size;       ///< points; replaces the label's font size when set
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;

  bool SameStyle(const TextRun& other) const;
};

/// Splits rich text into runs of one style each, in order; runs never are empty.
/// baseSize resolves percentage sizes.
std::vector<TextRun> ParseRichText(std::string_view text, float baseSize);

/// A colour written as in a colour tag ("#FF8000", "red"), or nothing.
std::optional<glm::vec4> ParseColor(std::string_view value);

}  // namespace engine
