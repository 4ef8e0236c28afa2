#pragma once
// Text formatting for labels: composite formats ("Level {0}", "{0} FPS", "{0:F1} s") and the
// standard numeric formats, written the way content files write them.
//
// Composite items are {index[,alignment][:format]}; {{ and }} are literal braces. A positive
// alignment pads on the left, a negative one on the right. The numeric formats, with an optional
// precision n: G (general: the shortest text that reads back as the same number; scientific from
// 1E+15 up and from 1E-05 down; Gn rounds to n significant digits), F (fixed, n decimals, default 2),
// N (F with thousands separators), D (integers only, at least n digits), E (scientific, n
// decimals, default 6), P (times 100 with " %", default 2). An empty format is G. Halves round
// away from zero; the separators are "." and ",", whatever the device's language.
//
// Formats come from content, so a bad one never throws: a malformed composite format logs an
// error and the text comes out as written; an unknown numeric format logs an error and the number
// comes out in general format.

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine {

/// One argument of a format: an integer, a float, a double or text.
class FormatArg {
 public:
  template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) FormatArg(T value)
      : value_(static_cast<long long>(value)) {}
  FormatArg(float value) : value_(value) {}
  FormatArg(double value) : value_(value) {}
  FormatArg(std::string_view text) : value_(std::string(text)) {}
  FormatArg(const char* text) : value_(std::string(text)) {}
  FormatArg(const std::string& text) : value_(text) {}

  const std::variant<long long, float, double, std::string>& value() const { return value_; }

 private:
  std::variant<long long, float, double, std::string> value_;
};

/// Fills a composite format with the arguments.
std::string FormatComposite(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return FormatComposite(format, {});
  } else {
    const FormatArg list[] = {FormatArg(args)...};
    return FormatComposite(format, list);
  }
}

/// One number (or text, which is returned as it is) in a numeric format.
std::string FormatNumber(const FormatArg& value, std::string_view format);

}  // namespace engine
