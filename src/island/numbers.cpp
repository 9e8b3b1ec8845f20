#include "island/numbers.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "island/reference.h"
#include "island/tablecaption.h"

namespace isd {

ConversionError ConversionError::inCell(std::string_view what, int table, int row, int col,
                                        std::string_view text, std::string_view kind) {
  std::string msg(what);
  msg += ": " + tableCaption(table) + ", row " + std::to_string(row) + ", column " +
         std::to_string(col) + ": " + quotedCellText(text) + " is not a valid " + std::string(kind);
  return ConversionError(msg);
}

namespace {

// The next character of a UTF-8 text from `at` on (a valid text: see isValidUtf8), as its code
// point; `at` moves past it.
char32_t nextUtf8(std::string_view s, size_t& at) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(at);
  const size_t extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
  for (size_t k = 1; k <= extra && at + k < s.size(); ++k) c = (c << 6) | (byte(at + k) & 0x3F);
  const std::string_view::size_type end = at + 1 + extra;
  at = end < s.size() ? end : s.size();
  return c;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// One character as a message shows it: control characters (C0, DEL, C1) and the line and
// paragraph separators escaped, so that a quoted text stays on its line and shows what it holds.
void appendShown(std::string& out, char32_t c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  switch (c) {
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '"':
      out += "\\\"";
      return;
    default:
      break;
  }
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
  } else if (c == 0x2028 || c == 0x2029) {
    out += c == 0x2028 ? "\\u2028" : "\\u2029";
  } else {
    appendUtf8(out, c);
  }
}

template <typename T>
std::optional<T> parseStrict(std::string_view s) {
  if (s.empty()) return std::nullopt;
  size_t i = (s[0] == '-') ? 1 : 0;
  if (i == s.size()) return std::nullopt;
  for (size_t k = i; k < s.size(); ++k)
    if (s[k] < '0' || s[k] > '9') return std::nullopt;
  T value{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int32_t> parseInt32(std::string_view s) {
  return parseStrict<int32_t>(s);
}
std::optional<int64_t> parseInt64(std::string_view s) {
  return parseStrict<int64_t>(s);
}

namespace {

// The form the tables hold fractions in ("-" or nothing, integer digits or none, the separator,
// sixteen decimals), read without the general conversion where its value is a whole number or
// below one: both parts are then exact in a double, and so is the correctly rounded quotient
// of the decimals by 10^16, the value the general conversion gives. nullopt for anything else.
std::optional<double> parseTableFraction(std::string_view s, char decimalSeparator) {
  constexpr size_t kDecimals = 16;
  const bool negative = !s.empty() && s[0] == '-';
  const size_t begin = negative ? 1 : 0;
  if (s.size() < begin + 1 + kDecimals) return std::nullopt;
  const size_t separator = s.size() - kDecimals - 1;
  if (s[separator] != decimalSeparator || separator - begin > 15) return std::nullopt;
  auto digitsOf = [&s](size_t from, size_t to, uint64_t& value) {
    for (size_t i = from; i < to; ++i) {
      const auto digit = static_cast<unsigned>(s[i] - '0');
      if (digit > 9) return false;
      value = value * 10 + digit;
    }
    return true;
  };
  uint64_t whole = 0, decimals = 0;
  if (!digitsOf(begin, separator, whole) || !digitsOf(separator + 1, s.size(), decimals))
    return std::nullopt;
  double v;
  if (decimals == 0)
    v = static_cast<double>(whole);
  else if (whole == 0 && decimals < (uint64_t{1} << 53))
    v = static_cast<double>(decimals) / 1e16;
  else
    return std::nullopt;
  return negative ? -v : v;
}

}  // namespace

std::optional<double> parseFraction(std::string_view s, char decimalSeparator) {
  if (auto v = parseTableFraction(s, decimalSeparator)) return v;
  if (s == "Nan") return std::numeric_limits<double>::quiet_NaN();
  if (s == "+Inf") return std::numeric_limits<double>::infinity();
  if (s == "-Inf") return -std::numeric_limits<double>::infinity();
  // The number in the form from_chars reads: "-" or nothing, digits, "." for the separator.
  // Cells are short, so the copy lives on the stack.
  char small[80];
  std::string large;
  char* canon = small;
  if (s.size() + 1 > sizeof small) {
    large.resize(s.size() + 1);
    canon = large.data();
  }
  size_t n = 0;
  size_t i = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
    if (s[i] == '-') canon[n++] = '-';
    ++i;
  }
  bool digits = false, sep = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') {
      canon[n++] = c;
      digits = true;
    } else if (c == decimalSeparator && !sep) {
      canon[n++] = '.';
      sep = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  double v = 0;
  auto [end, ec] = std::from_chars(canon, canon + n, v);
  if (ec != std::errc() || end != canon + n) return std::nullopt;
  return v;
}

FractionKind fractionKind(std::string_view s, char decimalSeparator) {
  if (s == "Nan" || s == "+Inf" || s == "-Inf") return FractionKind::Single;
  // The text that parseFraction accepts: a sign, digits, at most one separator, a digit at least.
  size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
  bool digits = false, sep = false;
  size_t integerDigits = 0;
  bool leading = true;  // still in the leading zeros of the integer part
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      digits = true;
      if (!sep && !(leading && c == '0')) {
        leading = false;
        ++integerDigits;
      }
    } else if (c == decimalSeparator && !sep) {
      sep = true;
    } else {
      return FractionKind::NotANumber;
    }
  }
  if (!digits) return FractionKind::NotANumber;
  // The largest single is about 3.4e38, a number of 39 digits.
  if (integerDigits <= 38) return FractionKind::Single;
  const auto v = parseFraction(s, decimalSeparator);
  if (!v) return FractionKind::NotANumber;
  return std::fabs(*v) > std::numeric_limits<float>::max() ? FractionKind::BeyondSingle
                                                           : FractionKind::Single;
}

std::string formatFixed(double r, int decimals, char decimalSeparator) {
  if (std::isnan(r)) return "Nan";
  if (std::isinf(r)) return r > 0 ? "+Inf" : "-Inf";
  // to_chars gives the exactly rounded digits, like printf, at a fraction of its cost.
  char buf[400];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::fixed, decimals);
  if (ec != std::errc()) return {};
  std::string_view text(buf, static_cast<size_t>(end - buf));
  bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  // A value that rounds to zero carries no sign.
  if (text.find_first_not_of("0.") == std::string_view::npos) negative = false;
  const size_t dot = text.find('.');
  std::string_view intPart = text.substr(0, dot);
  std::string_view frac = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  if (intPart == "0") intPart = {};
  std::string out;
  out.reserve(intPart.size() + frac.size() + 2);
  if (negative) out += '-';
  out += intPart;
  out += decimalSeparator;
  out += frac;
  return out;
}

namespace {

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The sixteen decimals of a finite single, exactly rounded (halves to even, as printf rounds),
// by integer arithmetic: a single is m * 2^e with m below 2^24. Returns false for values too
// large for the 128-bit product (above 2^39), which take the general path.
bool formatSingleFast(float r, char decimalSeparator, char* out, size_t& length) {
  constexpr unsigned __int128 kScale = 10000000000000000ULL;  // 10^16
  // The fields of the IEEE-754 single: |r| = m * 2^-shift exactly, m below 2^24.
  const uint32_t bits = std::bit_cast<uint32_t>(r);
  const bool negative = bits >> 31;
  const int biased = static_cast<int>((bits >> 23) & 0xFF);
  const uint64_t fraction = bits & 0x7FFFFF;
  const uint64_t m = biased ? fraction | 0x800000 : fraction;
  const int shift = biased ? 150 - biased : 149;
  // A whole number (most of an island's rotations, scales and colours are 0 or 1): its
  // decimals are zeros.
  if (m == 0 || (shift >= 0 && shift < 24 && (m & ((uint64_t{1} << shift) - 1)) == 0)) {
    char buf[32];
    char* p = buf + sizeof buf - 16;
    std::memset(p, '0', 16);
    *--p = decimalSeparator;
    for (uint64_t v = m == 0 ? 0 : m >> shift; v; v /= 10) *--p = static_cast<char>('0' + v % 10);
    if (negative && m != 0) *--p = '-';  // zero carries no sign
    length = static_cast<size_t>(buf + sizeof buf - p);
    std::memcpy(out, p, length);
    return true;
  }
  if (shift < -15) return false;
  unsigned __int128 scaled;  // |r| * 10^16, rounded
  if (shift <= 0) {
    scaled = (static_cast<unsigned __int128>(m) << -shift) * kScale;
  } else if (shift >= 100) {
    scaled = 0;  // below 2^-76: far below half of the last decimal
  } else {
    const unsigned __int128 product = static_cast<unsigned __int128>(m) * kScale;
    scaled = product >> shift;
    const unsigned __int128 rest = product - (scaled << shift);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    if (rest > half || (rest == half && (scaled & 1))) ++scaled;
  }
  // Below 1844 the value fits 64 bits, and a 64-bit division is far cheaper.
  const bool narrow = (scaled >> 64) == 0;
  const uint64_t low = static_cast<uint64_t>(scaled);
  const uint64_t intPart =
      narrow ? low / 10000000000000000ULL : static_cast<uint64_t>(scaled / kScale);
  uint64_t decimals = narrow ? low % 10000000000000000ULL : static_cast<uint64_t>(scaled % kScale);
  char buf[48];
  char* p = buf + sizeof buf;
  for (int k = 0; k < 8; ++k) {  // two digits at a time
    p -= 2;
    std::memcpy(p, kDigitPairs + 2 * (decimals % 100), 2);
    decimals /= 100;
  }
  *--p = decimalSeparator;
  for (uint64_t v = intPart; v; v /= 10) *--p = static_cast<char>('0' + v % 10);
  // A value that rounds to zero carries no sign.
  if (negative && scaled != 0) *--p = '-';
  length = static_cast<size_t>(buf + sizeof buf - p);
  std::memcpy(out, p, length);
  return true;
}

}  // namespace

size_t formatFractionInto(char* out, float r, char decimalSeparator) {
  size_t length = 0;
  if (std::isfinite(r) && formatSingleFast(r, decimalSeparator, out, length)) return length;
  const std::string text = formatFixed(static_cast<double>(r), 16, decimalSeparator);
  length = std::min(text.size(), kFractionTextMax);
  std::memcpy(out, text.data(), length);
  return length;
}

std::string formatFraction(float r, char decimalSeparator) {
  char buf[kFractionTextMax];
  return std::string(buf, formatFractionInto(buf, r, decimalSeparator));
}

int64_t roundHalfEven(double v) {
  return static_cast<int64_t>(std::nearbyint(v));
}

std::string quotedCellText(std::string_view text) {
  const bool utf8 = isValidUtf8(text);
  std::string out = "\"";
  size_t at = 0;
  for (size_t shown = 0; at < text.size() && shown < kQuotedCellChars; ++shown)
    appendShown(out, utf8 ? nextUtf8(text, at) : static_cast<unsigned char>(text[at++]));
  out += "\"";
  if (at < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace isd
