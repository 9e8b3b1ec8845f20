// Number text as the island tables hold it: plain decimal integers and fractions in the
// "######.0000000000000000" form with a caller-given decimal separator.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace isd {

// A cell that had to be a number and is not. The message names what the user can fix.
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  // "<what>: table T, row R, column C: "text" is not a valid <kind>"
  static ConversionError inCell(std::string_view what, int table, int row, int col,
                                std::string_view text, std::string_view kind);
};

// A cell's text as messages quote it: in double quotes, as UTF-8 (a text that is not valid UTF-8
// is taken as Latin-1, as the editor shows it), with line breaks, tabs and other control
// characters written as \n, \r, \t and \xNN and with \ and " escaped by a \; a text longer
// than kQuotedCellChars characters is cut there and followed by its length:
// "aaaaaaaaaa"... (10000 bytes).
constexpr size_t kQuotedCellChars = 60;
std::string quotedCellText(std::string_view text);

// Strict integer parsing: optional "-", then one or more decimal digits, nothing else.
std::optional<int32_t> parseInt32(std::string_view s);
std::optional<int64_t> parseInt64(std::string_view s);

// A fraction as written by formatFraction (or any plain decimal number) with the given separator.
// Accepts an optional sign, digits, optionally the separator and more digits; also the texts
// formatFraction produces for non-finite values.
std::optional<double> parseFraction(std::string_view s, char decimalSeparator);

// Whether parseFraction accepts s, and whether its value is within the range of a single (the
// infinities count as within). Cheap: the value is computed only for numbers of more than 38
// digits before the separator, which alone can be beyond the range.
enum class FractionKind : uint8_t { NotANumber, Single, BeyondSingle };
FractionKind fractionKind(std::string_view s, char decimalSeparator);

// "######.0000000000000000": the integer part without leading zeros (none at all for |r| < 1),
// the separator and 16 decimals of the exact single-precision value, rounded.
std::string formatFraction(float r, char decimalSeparator);
// The same text into a buffer of kFractionTextMax bytes, without allocating; returns its length.
constexpr size_t kFractionTextMax = 64;  // the largest single gives 57 characters
size_t formatFractionInto(char* out, float r, char decimalSeparator);

// "####.000" and "#####.0" for the views; the same rules with 3 and 1 decimals.
std::string formatFixed(double r, int decimals, char decimalSeparator);

// Rounds half to even, as the locators convert tile fractions to file units.
int64_t roundHalfEven(double v);

}  // namespace isd
