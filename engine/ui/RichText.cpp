/*
 * Turns a label's tagged text into runs of one style each, and colour names or hex digits into
 * colours. ParseRichText walks the text from one opening bracket to the next: the text between
 * goes into the current run, and each complete bracket pair is offered to Style, which holds the
 * tags open at that point. A tag that Style refuses goes back into the text as written, so
 * malformed markup never fails the parse. Run boundaries come from flush, which joins neighbours
 * of equal style.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// The length check keeps a lone quote mark from counting as both the opening and the closing one.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The whole text must be the number: "12px" stops at the p and is refused, as is an empty value.
std::optional<float> ParseNumber(std::string_view s) {
  float value = 0.0f;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

/// The style a label is in at one point of its text.
struct Style {
  // Counts of open tags, not flags: after two b tags and one closing b the count is 1, so the text
  // stays bold.
  int bold = 0;
  int italic = 0;
  int underline = 0;
  int strikethrough = 0;
  // Stacks: the last entry is in force, and a closing tag uncovers the one opened before it.
  std::vector<glm::vec4> colors;
  std::vector<float> sizes;

  TextRun EmptyRun() const {
    TextRun run;
    run.bold = bold > 0;
    run.italic = italic > 0;
    run.underline = underline > 0;
    run.strikethrough = strikethrough > 0;
    if (!colors.empty()) run.color = colors.back();
    if (!sizes.empty()) run.size = sizes.back();
    return run;
  }

  int* Counter(std::string_view name) {
    if (name == "b") return &bold;
    if (name == "i") return &italic;
    if (name == "u") return &underline;
    if (name == "s") return &strikethrough;
    return nullptr;
  }

  /// Applies a tag's content (between the angle brackets); false when it is not a known tag.
  bool Apply(std::string_view tag, float baseSize) {
    // A closing tag acts on its own kind alone, so closing b before an i that was opened inside it
    // leaves the italic on.
    if (!tag.empty() && tag.front() == '/') {
      const std::string name = Lower(tag.substr(1));
      if (int* counter = Counter(name)) {
        if (*counter > 0) --*counter;
        return true;
      }
      if (name == "color") {
        if (!colors.empty()) colors.pop_back();
        return true;
      }
      if (name == "size") {
        if (!sizes.empty()) sizes.pop_back();
        return true;
      }
      return false;
    }
    const std::size_t eq = tag.find('=');
    const std::string name = Lower(tag.substr(0, eq));
    if (eq == std::string_view::npos) {
      if (int* counter = Counter(name)) {
        ++*counter;
        return true;
      }
      return false;
    }
    const std::string_view value = Unquote(tag.substr(eq + 1));
    if (name == "color") {
      const std::optional<glm::vec4> color = ParseColor(value);
      if (!color) return false;
      colors.push_back(*color);
      return true;
    }
    if (name == "size") {
      const bool percent = !value.empty() && value.back() == '%';
      const std::optional<float> number = ParseNumber(percent ? value.substr(0, value.size() - 1) : value);
      if (!number || *number < 0.0f) return false;
      // With a baseSize of 36, "50%" pushes 18, while a plain "50" pushes 50.
      sizes.push_back(percent ? baseSize * *number / 100.0f : *number);
      return true;
    }
    return false;
  }
};

}  // namespace

// Compares everything except the text. A style member left out here would let flush join runs that
// differ in it.
bool TextRun::SameStyle(const TextRun& o) const {
  return color == o.color && size == o.size && bold == o.bold && italic == o.italic && underline == o.underline &&
         strikethrough == o.strikethrough;
}

std::optional<glm::vec4> ParseColor(std::string_view value) {
  if (!value.empty() && value.front() == '#') {
    const std::string_view hex = value.substr(1);
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    const bool shortForm = hex.size() <= 4;
    const std::size_t channels = shortForm ? hex.size() : hex.size() / 2;
    // Alpha starts at 1 and stays there when the value has just three channels.
    glm::vec4 color(1.0f);
    for (std::size_t i = 0; i < channels; ++i) {
      int v;
      if (shortForm) {
        const int d = HexDigit(hex[i]);
        if (d < 0) return std::nullopt;
        v = d * 17;  // #F80 means #FF8800
      } else {
        const int hi = HexDigit(hex[2 * i]);
        const int lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        v = hi * 16 + lo;
      }
      color[static_cast<glm::length_t>(i)] = static_cast<float>(v) / 255.0f;
    }
    return color;
  }
  struct Named {
    std::string_view name;
    glm::vec4 color;
  };
  static constexpr Named kNames[] = {
      {"black", {0, 0, 0, 1}},
      {"blue", {0, 0, 1, 1}},
      {"green", {0, 1, 0, 1}},
      {"orange", {1, 0.5f, 0, 1}},
      {"purple", {0.63f, 0.13f, 0.94f, 1}},
      {"red", {1, 0, 0, 1}},
      {"white", {1, 1, 1, 1}},
      {"yellow", {1, 1, 0, 1}},
  };
  const std::string lower = Lower(value);
  for (const Named& n : kNames) {
    if (n.name == lower) return n.color;
  }
  return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text, float baseSize) {
  std::vector<TextRun> runs;
  Style style;
  TextRun current = style.EmptyRun();
  auto flush = [&] {
    if (current.text.empty()) return;
    if (!runs.empty() && runs.back().SameStyle(current)) {
      runs.back().text += current.text;
    } else {
      runs.push_back(std::move(current));
    }
    current = TextRun();
  };

  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t open = text.find('<', i);
    if (open == std::string_view::npos) {
      current.text.append(text.substr(i));
      break;
    }
    current.text.append(text.substr(i, open - i));
    const std::size_t close = text.find('>', open + 1);
    // A second opening bracket before the closing one means the first was plain text. The scan
    // resumes right after the first, so the second can still start a tag.
    const std::size_t nextOpen = text.find('<', open + 1);
    if (close == std::string_view::npos || nextOpen < close) {
      // Not a tag: keep the bracket as text and look on from after it.
      current.text.push_back('<');
      i = open + 1;
      continue;
    }
    const std::string_view tag = text.substr(open + 1, close - open - 1);
    // Must come before Apply: the text collected so far belongs to the style in force before this
    // tag.
    flush();
    if (!style.Apply(tag, baseSize)) current.text.append(text.substr(open, close - open + 1));
    // Holds a refused tag's text while current is rebuilt with the style now in force; empty when
    // the tag was accepted.
    const std::string pending = std::move(current.text);
    current = style.EmptyRun();
    current.text = pending;
    i = close + 1;
  }
  flush();
  return runs;
}

}  // namespace engine
