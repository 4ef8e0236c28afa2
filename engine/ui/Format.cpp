/*
 * Turns numbers and text into display strings, from codes such as F2 or from templates such as
 * "{0,6:F1}". FormatComposite splits the template and passes each item to FormatNumber, which
 * parses the code and picks FormatInteger or FormatReal by the argument's type. Rounding is done
 * on decimal digit strings, and the sign is split off first and put back last. Bad input is logged
 * and still yields text: the general form of the number, or the whole template unchanged.
 */
#include "engine/ui/Format.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"

namespace engine {
namespace {

// [SECTION] Digits

/// Adds one to the last digit of a run of digits (a '.' may sit among them), carrying left.
void IncrementDigits(std::string& s) {
  for (std::size_t i = s.size(); i-- > 0;) {
    if (s[i] == '.') continue;
    if (s[i] == '9') {
      s[i] = '0';
      continue;
    }
    ++s[i];
    return;
  }
  // Reached only when every digit was 9: "9.99" is "0.00" by now and becomes "10.00", one
  // character longer.
  s.insert(s.begin(), '1');
}

// The library rounds exactly but ties to even; asking for 25 more digits than kept and rounding
// those by hand gives halves away from zero (a tie shows as a 5 followed by zeros).
constexpr int kGuardDigits = 25;

/// |a| in fixed notation with `decimals` decimals, e.g. "123.45".
std::string FixedAbs(double a, int decimals) {
  if (!std::isfinite(a)) return "Infinity";  // a finite value can overflow when scaled for P
  // The largest double has 309 digits before the point, so 330 plus the decimals leaves room and
  // to_chars cannot run out.
  std::string buf(330 + static_cast<std::size_t>(decimals + kGuardDigits), '\0');
  const auto result =
      std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::fixed, decimals + kGuardDigits);
  buf.resize(static_cast<std::size_t>(result.ptr - buf.data()));
  const std::size_t dot = buf.find('.');
  // The guard digits ensure there is a point to find. With no decimals the point itself is cut off
  // too.
  std::string kept = buf.substr(0, decimals > 0 ? dot + 1 + static_cast<std::size_t>(decimals) : dot);
  // Looks at the first dropped digit. 2.5 with no decimals keeps "2", sees 5 and becomes "3",
  // where ties to even would give "2".
  if (buf[dot + 1 + static_cast<std::size_t>(decimals)] >= '5') IncrementDigits(kept);
  return kept;
}

/// Significant digits of |a| and the power of ten of the first one.
struct Scientific {
  std::string digits;
  int exponent = 0;
};

// Reads to_chars output: "1.25e+02" becomes digits "125" and exponent 2.
Scientific ParseScientific(std::string_view s) {
  Scientific out;
  const std::size_t e = s.find('e');
  for (char c : s.substr(0, e)) {
    if (c != '.') out.digits.push_back(c);
  }
  const std::string_view exponent = s.substr(e + 1);
  // from_chars accepts a minus but not a plus, so the plus is stepped over.
  const char* begin = exponent.data() + (exponent.front() == '+' ? 1 : 0);
  std::from_chars(begin, exponent.data() + exponent.size(), out.exponent);
  return out;
}

/// |a| rounded to `digits` significant digits.
Scientific RoundedScientific(double a, int digits) {
  char buf[200];
  // One digit stands before the point, hence digits - 1 decimals plus the guard digits.
  const auto result = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, digits - 1 + kGuardDigits);
  Scientific all = ParseScientific(std::string_view(buf, static_cast<std::size_t>(result.ptr - buf)));
  Scientific kept{all.digits.substr(0, static_cast<std::size_t>(digits)), all.exponent};
  if (all.digits[static_cast<std::size_t>(digits)] >= '5') {
    IncrementDigits(kept.digits);
    if (kept.digits.size() > static_cast<std::size_t>(digits)) {  // 9.99 became 10.0
      kept.digits.pop_back();
      ++kept.exponent;
    }
  }
  return kept;
}

/// The shortest digits that read back as the same value.
template <class T>
Scientific ShortestScientific(T a) {
  // The type matters: 0.1f as a float gives the single digit 1, while widened to double it would
  // show the digits of its binary error.
  char buf[64];
  const auto result = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
  return ParseScientific(std::string_view(buf, static_cast<std::size_t>(result.ptr - buf)));
}

// The sign is always written and zeros pad the number: 5 with two digits gives "+05", -7 with
// three gives "-007".
std::string ExponentText(int exponent, int minDigits) {
  std::string digits = std::to_string(std::abs(exponent));
  if (static_cast<int>(digits.size()) < minDigits)
    digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
  return (exponent < 0 ? "-" : "+") + digits;
}

/// General notation: fixed while the exponent is below the threshold (and not tiny).
std::string General(Scientific s, int threshold) {
  while (s.digits.size() > 1 && s.digits.back() == '0') s.digits.pop_back();
  if (s.digits == "0") return "0";
  // At threshold 15, 1e14 is written out and 1e15 becomes "1E+15". At the small end 0.0001 stays
  // fixed and 0.00001 becomes "1E-05".
  if (s.exponent >= threshold || s.exponent < -4) {
    std::string out(1, s.digits[0]);
    if (s.digits.size() > 1) out += "." + s.digits.substr(1);
    return out + "E" + ExponentText(s.exponent, 2);
  }
  // Digits "12" with exponent -3 get two zeros after the point: "0.0012".
  if (s.exponent < 0) return "0." + std::string(static_cast<std::size_t>(-s.exponent - 1), '0') + s.digits;
  const auto integerDigits = static_cast<std::size_t>(s.exponent + 1);
  // Exponent 2 means three integer digits: "5" is filled up to "500", while "1234" is split into
  // "123.4".
  if (s.digits.size() <= integerDigits) return s.digits + std::string(integerDigits - s.digits.size(), '0');
  return s.digits.substr(0, integerDigits) + "." + s.digits.substr(integerDigits);
}

std::string Grouped(const std::string& fixed) {
  // Without a point the whole string is the integer part, as min turns npos into the length.
  const std::size_t dot = std::min(fixed.find('.'), fixed.size());
  std::string out;
  for (std::size_t i = 0; i < dot; ++i) {
    // A comma goes in where a multiple of three digits remains: "1234567.5" becomes "1,234,567.5".
    if (i > 0 && (dot - i) % 3 == 0) out.push_back(',');
    out.push_back(fixed[i]);
  }
  return out + fixed.substr(dot);
}

bool AllZero(const std::string& s) { return s.find_first_of("123456789") == std::string::npos; }

// Drops the minus when rounding left only zeros, so -0.001 with two decimals shows "0.00".
std::string Signed(bool negative, std::string magnitude) {
  return negative && !AllZero(magnitude) ? "-" + magnitude : magnitude;
}

// [SECTION] Numeric formats

struct NumericFormat {
  char kind = 'G';
  int precision = -1;  ///< -1: not given
};

std::optional<NumericFormat> ParseNumericFormat(std::string_view format) {
  if (format.empty()) return NumericFormat{};
  const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
  if (std::string_view("GFNDEP").find(kind) == std::string_view::npos) return std::nullopt;
  NumericFormat numeric{kind};
  const std::string_view digits = format.substr(1);
  if (digits.empty()) return numeric;
  // Two digits cap the precision at 99, which the fixed 200-character buffer in RoundedScientific
  // relies on.
  if (digits.size() > 2) return std::nullopt;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), numeric.precision);
  if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) return std::nullopt;
  return numeric;
}

// An explicit 0 counts as given, so F0 shows no decimals while plain F shows two.
int Or(int precision, int fallback) { return precision >= 0 ? precision : fallback; }

constexpr int kShortestThreshold = 15;

/// A floating-point value; shortest holds its own shortest digits (a float's are fewer).
std::optional<std::string> FormatReal(double v, const Scientific& shortest, const NumericFormat& numeric) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
  const bool negative = std::signbit(v);
  const double a = std::abs(v);
  switch (numeric.kind) {
    case 'G':
      if (numeric.precision <= 0) return Signed(negative, General(shortest, kShortestThreshold));
      // The precision is also the threshold for the exponent: 1234.0 with G3 has exponent 3 and
      // becomes "1.23E+03".
      return Signed(negative, General(RoundedScientific(a, numeric.precision), numeric.precision));
    case 'F': return Signed(negative, FixedAbs(a, Or(numeric.precision, 2)));
    case 'N': return Signed(negative, Grouped(FixedAbs(a, Or(numeric.precision, 2))));
    case 'P': return Signed(negative, FixedAbs(a * 100.0, Or(numeric.precision, 2))) + " %";
    case 'E': {
      const int decimals = Or(numeric.precision, 6);
      if (a == 0.0)
        return "0" + (decimals > 0 ? "." + std::string(static_cast<std::size_t>(decimals), '0') : "") + "E+000";
      // The extra digit is the one before the point: 12345.678 with E2 keeps "123" and gives
      // "1.23E+004".
      const Scientific s = RoundedScientific(a, decimals + 1);
      std::string out(1, s.digits[0]);
      if (decimals > 0) out += "." + s.digits.substr(1);
      return Signed(negative, out + "E" + ExponentText(s.exponent, 3));
    }
    default: return std::nullopt;  // D takes integers only
  }
}

std::optional<std::string> FormatInteger(long long v, const NumericFormat& numeric) {
  const bool negative = v < 0;
  // Negated as unsigned, because the most negative long long has no positive counterpart and
  // negating it signed would overflow.
  const unsigned long long magnitude =
      negative ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  std::string digits = std::to_string(magnitude);
  const auto decimals = [&](int fallback) {
    const int n = Or(numeric.precision, fallback);
    return n > 0 ? "." + std::string(static_cast<std::size_t>(n), '0') : std::string();
  };
  switch (numeric.kind) {
    case 'D':
      // The sign is not counted in the width: -5 with D3 gives "-005". A missing precision is -1
      // and never pads.
      if (static_cast<int>(digits.size()) < numeric.precision) {
        digits.insert(0, static_cast<std::size_t>(numeric.precision) - digits.size(), '0');
      }
      return Signed(negative, digits);
    case 'G':
      // The number is written in full if its digits fit the precision. Otherwise it is rounded as
      // a real below: 1234 with G2 gives "1.2E+03".
      if (numeric.precision <= 0 || numeric.precision >= static_cast<int>(digits.size()))
        return Signed(negative, digits);
      break;
    // F and N append zeros to the exact digits instead of going through double, which cannot hold
    // every large integer.
    case 'F': return Signed(negative, digits + decimals(2));
    case 'N': return Signed(negative, Grouped(digits) + decimals(2));
    default: break;
  }
  const auto d = static_cast<double>(v);
  return FormatReal(d, ShortestScientific(std::abs(d)), numeric);
}

void ReportBadFormat(std::string_view format, std::string_view why) {
  Log::Error("Bad format \"" + std::string(format) + "\": " + std::string(why));
}

std::optional<std::string> TryFormatNumber(const FormatArg& value, const NumericFormat& numeric) {
  return std::visit(
      [&](const auto& v) -> std::optional<std::string> {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return v;
        } else if constexpr (std::is_same_v<T, long long>) {
          return FormatInteger(v, numeric);
        } else {
          // Takes the shortest digits from v in its own type, before the call widens it to double.
          return FormatReal(v, ShortestScientific(std::abs(v)), numeric);
        }
      },
      value.value());
}

}  // namespace

std::string FormatNumber(const FormatArg& value, std::string_view format) {
  if (const auto* text = std::get_if<std::string>(&value.value())) return *text;  // text ignores formats
  const std::optional<NumericFormat> numeric = ParseNumericFormat(format);
  if (numeric) {
    if (std::optional<std::string> text = TryFormatNumber(value, *numeric)) return *text;
  }
  ReportBadFormat(format, numeric ? "this format takes whole numbers only; using the general format"
                                  : "not a numeric format; using the general format");
  // The default G format has a result for every argument type, so the optional is never empty
  // here.
  return *TryFormatNumber(value, NumericFormat{});
}

std::string FormatComposite(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  std::size_t i = 0;
  // Returns the template as it was given, dropping whatever had been built in out.
  const auto bad = [&](std::string_view why) {
    ReportBadFormat(format, why);
    return std::string(format);
  };
  while (i < format.size()) {
    const char c = format[i];
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out.push_back('}');
        i += 2;
        continue;
      }
      return bad("a '}' without its '{' (write }} for a brace)");
    }
    if (c != '{') {
      out.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    // An item ends at the first '}', so a number format cannot contain a brace.
    const std::size_t close = format.find('}', i + 1);
    if (close == std::string_view::npos) return bad("a '{' that is never closed (write {{ for a brace)");
    std::string_view item = format.substr(i + 1, close - i - 1);
    i = close + 1;

    std::string_view numberFormat;
    // The colon is split off before the comma is looked for, so a comma after the colon stays part
    // of the number format.
    if (const std::size_t colon = item.find(':'); colon != std::string_view::npos) {
      numberFormat = item.substr(colon + 1);
      item = item.substr(0, colon);
    }
    int alignment = 0;
    if (const std::size_t comma = item.find(','); comma != std::string_view::npos) {
      const std::string_view width = item.substr(comma + 1);
      const auto result = std::from_chars(width.data(), width.data() + width.size(), alignment);
      if (width.empty() || result.ec != std::errc() || result.ptr != width.data() + width.size()) {
        return bad("the alignment of an item is not a number");
      }
      item = item.substr(0, comma);
    }
    std::size_t index = 0;
    // The index must be digits only: from_chars takes no leading space, and no minus for an
    // unsigned type.
    const auto result = std::from_chars(item.data(), item.data() + item.size(), index);
    if (item.empty() || result.ec != std::errc() || result.ptr != item.data() + item.size()) {
      return bad("an item does not start with an argument number");
    }
    if (index >= args.size()) {
      return bad("item {" + std::to_string(index) + "} has no argument (" + std::to_string(args.size()) + " given)");
    }
    std::string text = FormatNumber(args[index], numberFormat);
    // The width is a minimum, so longer text is kept whole. "{0,6:F1}" with 3.14159 gives three
    // spaces and "3.1"; a width of -6 puts the spaces after it.
    const std::size_t width = static_cast<std::size_t>(std::abs(alignment));
    if (text.size() < width) {
      const std::string fill(width - text.size(), ' ');
      text = alignment > 0 ? fill + text : text + fill;
    }
    out += text;
  }
  return out;
}

}  // namespace engine
