#include "link/core/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "text/core/messages.h"

namespace semitest {
namespace {

constexpr int kSignificantDigits = 18;

// The value as 18 significant decimal digits, correctly rounded:
// value = 0.d1d2...d18 x 10^pointPosition.
struct DecimalDigits {
  char digits[kSignificantDigits];
  int pointPosition;
};

// "d.ddddddddddddddddde+XX"; to_chars never looks at the locale. Both
// overloads give the correctly rounded digits of the exact binary value, so a
// value that is exactly a double (nearly every reading and setting) takes the
// double one, which is many times faster than the extended one.
std::to_chars_result ScientificDigits(char* first, char* last, long double magnitude,
                                      DigitConversion conversion) {
  constexpr auto kFormat = std::chars_format::scientific;
  constexpr int kPrecision = kSignificantDigits - 1;
  const auto asDouble = static_cast<double>(magnitude);
  if (conversion == DigitConversion::kFastest && static_cast<long double>(asDouble) == magnitude)
    return std::to_chars(first, last, asDouble, kFormat, kPrecision);
  return std::to_chars(first, last, magnitude, kFormat, kPrecision);
}

DecimalDigits ToDecimalDigits(long double magnitude, DigitConversion conversion) {
  char buffer[48];
  const auto result = ScientificDigits(buffer, buffer + sizeof buffer, magnitude, conversion);
  DecimalDigits out{};
  int count = 0;
  const char* p = buffer;
  for (; p != result.ptr && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9' && count < kSignificantDigits) out.digits[count++] = *p;
  int exponent = 0;
  if (p != result.ptr) {
    ++p;
    if (*p == '+') ++p;
    std::from_chars(p, result.ptr, exponent);
  }
  out.pointPosition = exponent + 1;
  return out;
}

struct PatternShape {
  std::string_view prefix;  // literal characters before the first digit placeholder
  std::string_view suffix;  // literal characters after the last one
  int minIntegerDigits = 0;
  int minDecimals = 0;
  int maxDecimals = 0;
  bool hasPoint = false;
};

PatternShape ParsePattern(std::string_view pattern) {
  PatternShape shape;
  const auto isPlaceholder = [](char c) { return c == '#' || c == '0' || c == '.'; };
  size_t first = 0;
  while (first < pattern.size() && !isPlaceholder(pattern[first])) ++first;
  size_t last = pattern.size();
  while (last > first && !isPlaceholder(pattern[last - 1])) --last;
  shape.prefix = pattern.substr(0, first);
  shape.suffix = pattern.substr(last);
  for (size_t i = first; i < last; ++i) {
    const char c = pattern[i];
    if (c == '.') {
      shape.hasPoint = true;
    } else if (shape.hasPoint) {
      if (c == '0') shape.minDecimals = shape.maxDecimals + 1;
      if (c == '0' || c == '#') ++shape.maxDecimals;
    } else if (c == '0') {
      ++shape.minIntegerDigits;
    }
  }
  return shape;
}

void AppendSpecial(std::string& out, long double value) {
  if (std::isnan(value)) {
    out += "NAN";
  } else {
    if (value < 0) out += '-';
    out += "INF";
  }
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::string FormatFloat(std::string_view pattern, long double value) {
  return FormatFloat(pattern, value, DigitConversion::kFastest);
}

std::string FormatFloat(std::string_view pattern, long double value, DigitConversion conversion) {
  const PatternShape shape = ParsePattern(pattern);
  std::string out;
  out.append(shape.prefix);
  if (!std::isfinite(value)) {
    AppendSpecial(out, value);
    out.append(shape.suffix);
    return out;
  }

  const bool negative = std::signbit(value) && value != 0;
  const int decimals = shape.hasPoint ? shape.maxDecimals : 0;

  // Digits of the result, integer part first, rounded half away from zero at
  // `decimals` places. Short results stay in the string's inline buffer.
  std::string digits;
  int intDigits = 0;
  if (value == 0) {
    digits.assign(static_cast<size_t>(decimals), '0');
  } else {
    const DecimalDigits d = ToDecimalDigits(std::fabs(value), conversion);
    intDigits = d.pointPosition > 0 ? d.pointPosition : 0;
    const int wanted = intDigits + decimals;
    // Digit of weight 10^(intDigits - 1 - k).
    const auto digitAt = [&](int k) -> char {
      const int index = k - (intDigits - d.pointPosition);
      return index >= 0 && index < kSignificantDigits ? d.digits[index] : '0';
    };
    digits.resize(static_cast<size_t>(wanted));
    for (int k = 0; k < wanted; ++k) digits[k] = digitAt(k);
    if (digitAt(wanted) >= '5') {
      int k = wanted - 1;
      while (k >= 0 && digits[k] == '9') digits[k--] = '0';
      if (k >= 0) {
        ++digits[k];
      } else {
        digits.insert(digits.begin(), '1');  // carry into a new integer digit
        ++intDigits;
      }
    }
  }

  // The first significant digit is never 0, so only the pattern's minimum
  // integer digits need padding.
  const int minInt = shape.minIntegerDigits;

  // Trailing optional decimals ('#') are dropped when zero.
  int shownDecimals = decimals;
  while (shownDecimals > shape.minDecimals && digits[intDigits + shownDecimals - 1] == '0')
    --shownDecimals;

  if (negative) out += '-';
  for (int i = intDigits; i < minInt; ++i) out += '0';
  out.append(digits, 0, static_cast<size_t>(intDigits));
  if (shownDecimals > 0) {
    out += '.';
    out.append(digits, static_cast<size_t>(intDigits), static_cast<size_t>(shownDecimals));
  }
  out.append(shape.suffix);
  return out;
}

ConversionError::ConversionError(std::string text)
    : std::runtime_error(Message(MessageId::NotAFloat, text)), text_(std::move(text)) {}

ConversionError::ConversionError(std::string text, const std::string& message)
    : std::runtime_error(message), text_(std::move(text)) {}

long double ParseFloatText(std::string_view text) {
  const auto fail = [&]() { return ConversionError(std::string(text)); };
  std::string_view number = TrimBlanks(text);
  bool negative = false;
  if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
    negative = number.front() == '-';
    number.remove_prefix(1);
  }

  // digits [ '.' digits ] [ ('e'|'E') [sign] digits ], at least one mantissa digit.
  size_t i = 0;
  int mantissaDigits = 0;
  int integerDigits = 0;  // significant digits before the point
  bool leadingZeros = true;
  int zerosAfterPoint = 0;  // zeros after the point before the first significant digit
  while (i < number.size() && IsDigit(number[i])) {
    if (number[i] != '0') leadingZeros = false;
    if (!leadingZeros) ++integerDigits;
    ++mantissaDigits;
    ++i;
  }
  if (i < number.size() && number[i] == '.') {
    ++i;
    while (i < number.size() && IsDigit(number[i])) {
      if (leadingZeros && number[i] == '0') ++zerosAfterPoint;
      if (number[i] != '0') leadingZeros = false;
      ++mantissaDigits;
      ++i;
    }
  }
  if (mantissaDigits == 0) throw fail();
  long exponent = 0;
  if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) {
      negativeExponent = number[i] == '-';
      ++i;
    }
    const size_t exponentStart = i;
    while (i < number.size() && IsDigit(number[i])) {
      if (exponent < 100000) exponent = exponent * 10 + (number[i] - '0');
      ++i;
    }
    if (i == exponentStart) throw fail();
    if (negativeExponent) exponent = -exponent;
  }
  if (i != number.size()) throw fail();

  long double value = 0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                      std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // Decimal exponent of the first significant digit decides overflow or underflow.
    const long magnitude = (integerDigits > 0 ? integerDigits : -zerosAfterPoint) + exponent;
    if (magnitude > 0) throw fail();
    value = 0;
  } else if (result.ec != std::errc() || result.ptr != number.data() + number.size()) {
    throw fail();
  }
  return negative ? -value : value;
}

int32_t ParseIntText(std::string_view text) {
  const auto fail = [&]() {
    const std::string copy(text);
    return ConversionError(copy, Message(MessageId::NotAnInteger, copy));
  };
  std::string_view number = TrimBlanks(text);
  bool negative = false;
  if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
    negative = number.front() == '-';
    number.remove_prefix(1);
  }
  if (number.empty()) throw fail();
  int64_t magnitude = 0;
  for (const char c : number) {
    if (!IsDigit(c)) throw fail();
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > int64_t{std::numeric_limits<int32_t>::max()} + 1) throw fail();
  }
  const int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<int32_t>::max()) throw fail();
  return static_cast<int32_t>(value);
}

int32_t TruncToInt32(long double value) {
  constexpr auto kMin = std::numeric_limits<int32_t>::min();
  constexpr auto kMax = std::numeric_limits<int32_t>::max();
  if (std::isnan(value)) return 0;
  if (value <= static_cast<long double>(kMin)) return kMin;
  if (value >= static_cast<long double>(kMax)) return kMax;
  return static_cast<int32_t>(value);  // truncates toward zero
}

}  // namespace semitest
