#include "island/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace isd {

ConversionError ConversionError::inCell(std::string_view what, int table, int row, int col,
                                        std::string_view text, std::string_view kind) {
  std::string msg(what);
  msg += ": table " + std::to_string(table) + ", row " + std::to_string(row) + ", column " +
         std::to_string(col) + ": \"" + std::string(text) + "\" is not a valid " +
         std::string(kind);
  return ConversionError(msg);
}

namespace {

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

std::optional<double> parseFraction(std::string_view s, char decimalSeparator) {
  if (s == "Nan") return std::numeric_limits<double>::quiet_NaN();
  if (s == "+Inf") return std::numeric_limits<double>::infinity();
  if (s == "-Inf") return -std::numeric_limits<double>::infinity();
  std::string canon;
  canon.reserve(s.size() + 1);
  size_t i = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
    if (s[i] == '-') canon += '-';
    ++i;
  }
  bool digits = false, sep = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') {
      canon += c;
      digits = true;
    } else if (c == decimalSeparator && !sep) {
      canon += '.';
      sep = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  double v = 0;
  auto [end, ec] = std::from_chars(canon.data(), canon.data() + canon.size(), v);
  if (ec != std::errc() || end != canon.data() + canon.size()) return std::nullopt;
  return v;
}

std::string formatFixed(double r, int decimals, char decimalSeparator) {
  if (std::isnan(r)) return "Nan";
  if (std::isinf(r)) return r > 0 ? "+Inf" : "-Inf";
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, r);
  std::string s(buf);
  bool negative = !s.empty() && s[0] == '-';
  std::string body = negative ? s.substr(1) : s;
  // A value that rounds to zero carries no sign.
  if (body.find_first_not_of("0.") == std::string::npos) negative = false;
  size_t dot = body.find('.');
  std::string intPart = body.substr(0, dot);
  std::string frac = dot == std::string::npos ? std::string() : body.substr(dot + 1);
  if (intPart == "0") intPart.clear();
  std::string out = negative ? "-" : "";
  out += intPart;
  out += decimalSeparator;
  out += frac;
  return out;
}

std::string formatFraction(float r, char decimalSeparator) {
  return formatFixed(static_cast<double>(r), 16, decimalSeparator);
}

int64_t roundHalfEven(double v) {
  return static_cast<int64_t>(std::nearbyint(v));
}

}  // namespace isd
