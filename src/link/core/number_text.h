#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace semitest {

// Formats a value with a decimal pattern such as "#0.000", "##0.00" or "#0.0 ",
// rounding in two fixed steps, so the last digit shown does not depend on the
// platform: the value is first taken to 18 significant digits (correctly
// rounded), then rounded half away from zero at the pattern's decimals. At
// least one integer digit, exactly the pattern's decimals, blanks in the
// pattern copied, '.' as the decimal separator whatever the locale. A negative value that rounds to
// zero keeps its sign ("-0.000"); zero of either sign prints without one.
std::string FormatFloat(std::string_view pattern, long double value);

// How FormatFloat finds the 18 digits. Both give the same text; the extended
// conversion is kept as the reference that checks the fast one.
enum class DigitConversion {
  kFastest,           // as a double when the value is exactly one
  kExtendedPrecision  // always in long double
};
std::string FormatFloat(std::string_view pattern, long double value, DigitConversion conversion);

// A parameter text that is not a number. what() is the operator's message:
// "'TEXT' は浮動小数点数ではありません" by default, or the one given.
class ConversionError : public std::runtime_error {
 public:
  explicit ConversionError(std::string text);
  ConversionError(std::string text, const std::string& message);
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// Reads a parameter text: blanks around the number and an exponent are
// accepted, '.' is the decimal separator whatever the locale. Parsed in
// extended precision, so a text reads the same on every platform; throws
// ConversionError.
long double ParseFloatText(std::string_view text);

// Integer texts (the wait-time dialog): blanks around, optional sign, decimal
// digits within 32 bits; otherwise throws ConversionError with the message
// "'TEXT' は整数ではありません".
int32_t ParseIntText(std::string_view text);

// Truncation toward zero into the 32-bit range, saturating instead of
// overflowing; NaN gives 0.
int32_t TruncToInt32(long double value);

}  // namespace semitest
