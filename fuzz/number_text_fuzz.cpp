// The number texts: every pattern the program formats with, checked against
// an exact decimal expansion of the value, through both digit conversions
// (which must also agree on all 18 digits); parsing checked against the C
// library's reading of the same grammar.
#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "link/core/number_text.h"

namespace {

using semitest::ConversionError;
using semitest::DigitConversion;
using semitest::FormatFloat;
using semitest::ParseFloatText;
using semitest::ParseIntText;

// Every pattern the program formats with, and its shape written out by hand.
struct Pattern {
  const char* text;
  int decimals;  // all of them required ('0')
  const char* suffix;
};
constexpr Pattern kPatterns[] = {
    {"#0.000", 3, ""}, {"##0.000", 3, ""}, {"##0.00", 2, ""}, {"###0.00", 2, ""}, {"#0.0 ", 1, " "},
};

// A non-negative integer in base 10^9, least significant limb first.
class BigDecimal {
 public:
  explicit BigDecimal(uint64_t value) {
    do {
      limbs_.push_back(static_cast<uint32_t>(value % kBase));
      value /= kBase;
    } while (value != 0);
  }
  void Multiply(uint32_t factor) {
    uint64_t carry = 0;
    for (uint32_t& limb : limbs_) {
      const uint64_t product = uint64_t{limb} * factor + carry;
      limb = static_cast<uint32_t>(product % kBase);
      carry = product / kBase;
    }
    while (carry != 0) {
      limbs_.push_back(static_cast<uint32_t>(carry % kBase));
      carry /= kBase;
    }
  }
  std::string Digits() const {
    std::string text = std::to_string(limbs_.back());
    for (size_t i = limbs_.size() - 1; i-- > 0;) {
      const std::string limb = std::to_string(limbs_[i]);
      text += std::string(9 - limb.size(), '0') + limb;
    }
    return text;
  }

 private:
  static constexpr uint64_t kBase = 1000000000;
  std::vector<uint32_t> limbs_;
};

// |value| exactly: all its digits (no leading zero) and how many of them are
// before the point (negative: zeros after the point first).
struct ExactDecimal {
  std::string digits;
  long pointPosition;
};

ExactDecimal Expand(long double magnitude) {
  int exponent = 0;
  const long double fraction = std::frexp(magnitude, &exponent);  // [0.5, 1)
  const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 64));
  long binaryExponent = long{exponent} - 64;  // magnitude = mantissa * 2^binaryExponent
  BigDecimal number(mantissa);
  long decimalShift = 0;  // magnitude = number / 10^decimalShift
  for (; binaryExponent > 0; binaryExponent -= std::min(binaryExponent, 16L))
    number.Multiply(1u << std::min(binaryExponent, 16L));
  // m * 2^-k = m * 5^k / 10^k
  for (; binaryExponent < 0; ++binaryExponent, ++decimalShift) number.Multiply(5);

  std::string digits = number.Digits();
  const long pointPosition = static_cast<long>(digits.size()) - decimalShift;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return {digits, pointPosition};
}

// The documented rounding, done on decimal strings: 18 significant digits
// (ties to even, as a correctly rounded conversion gives), then half away
// from zero at the pattern's decimals.
std::string ReferenceFormat(const Pattern& pattern, long double value, ExactDecimal exact) {
  std::string out;
  if (std::isnan(value)) return std::string("NAN") + pattern.suffix;
  if (std::isinf(value)) return std::string(value < 0 ? "-INF" : "INF") + pattern.suffix;
  const bool negative = std::signbit(value) && value != 0;
  std::string scaled = "0";  // round(|value| * 10^decimals), as digits
  // Far below half of the last decimal, however it is rounded: zero.
  if (value != 0 && std::fabs(value) > 1e-30L) {
    std::string& d = exact.digits;
    if (d.size() > 18) {
      const bool above =
          d[18] > '5' || (d[18] == '5' && d.find_first_not_of('0', 19) != std::string::npos);
      const bool tie = d[18] == '5' && !above;
      d.resize(18);
      if (above || (tie && (d[17] - '0') % 2 == 1)) {
        int k = 17;
        while (k >= 0 && d[k] == '9') d[k--] = '0';
        if (k >= 0) {
          ++d[k];
        } else {
          d.insert(d.begin(), '1');
          d.pop_back();
          ++exact.pointPosition;
        }
      }
    }
    // value = 0.d * 10^pointPosition; times 10^decimals is d * 10^shift.
    const long shift = exact.pointPosition + pattern.decimals - static_cast<long>(d.size());
    if (shift >= 0) {
      scaled = d + std::string(static_cast<size_t>(shift), '0');
    } else if (-shift > static_cast<long>(d.size())) {
      scaled.assign(1, '0');  // below half a unit of the last decimal
    } else {
      const size_t keep = d.size() - static_cast<size_t>(-shift);
      std::string kept = keep == 0 ? "0" : d.substr(0, keep);
      const bool roundUp = d[keep] >= '5';
      if (roundUp) {
        int k = static_cast<int>(kept.size()) - 1;
        while (k >= 0 && kept[k] == '9') kept[k--] = '0';
        if (k >= 0) {
          ++kept[k];
        } else {
          kept.insert(kept.begin(), '1');
        }
      }
      scaled = kept;
    }
    scaled.erase(0, std::min(scaled.find_first_not_of('0'), scaled.size() - 1));
  }
  if (scaled.size() <= static_cast<size_t>(pattern.decimals))
    scaled.insert(0, static_cast<size_t>(pattern.decimals) + 1 - scaled.size(), '0');
  const size_t point = scaled.size() - static_cast<size_t>(pattern.decimals);
  if (negative) out += '-';
  out += scaled.substr(0, point);
  out += '.';
  out += scaled.substr(point);
  return out + pattern.suffix;
}

// Enough decimals that the 18th significant digit of any finite value is shown.
std::string AllDigitsPattern(long double value) {
  const int leadingZeros = value == 0 ? 0 : -std::ilogb(value) * 30103 / 100000 + 1;
  return "#0." + std::string(static_cast<size_t>(std::max(leadingZeros, 0) + 19), '0');
}

void CheckFormats(long double value) {
  const bool expand = std::isfinite(value) && value != 0 && std::fabs(value) > 1e-30L;
  const ExactDecimal exact = expand ? Expand(std::fabs(value)) : ExactDecimal{"0", 1};
  for (const Pattern& pattern : kPatterns) {
    const std::string expected = ReferenceFormat(pattern, value, exact);
    for (const DigitConversion conversion :
         {DigitConversion::kFastest, DigitConversion::kExtendedPrecision}) {
      const std::string got = FormatFloat(pattern.text, value, conversion);
      FUZZ_CHECK(got == expected,
                 std::string(pattern.text) + ": got '" + got + "', expected '" + expected + "'");
    }
  }
  // The two conversions agree on every digit, far past what the patterns show.
  if (!std::isfinite(value)) return;
  const std::string allDigits = AllDigitsPattern(value);
  const std::string fast = FormatFloat(allDigits, value, DigitConversion::kFastest);
  const std::string extended = FormatFloat(allDigits, value, DigitConversion::kExtendedPrecision);
  FUZZ_CHECK(fast == extended, "the conversions differ: '" + fast + "', '" + extended + "'");
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// [sign] digits [. digits] [e [sign] digits], a digit in the mantissa.
bool IsFloatText(std::string_view text) {
  size_t i = 0;
  const auto digits = [&] {
    const size_t from = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - from;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == text.size();
}

void CheckParseFloat(const std::string& text) {
  const std::string_view number = Trimmed(text);
  bool accepted = true;
  long double value = 0;
  try {
    value = ParseFloatText(text);
  } catch (const ConversionError& error) {
    accepted = false;
    FUZZ_CHECK(error.text() == text, "the error names another text");
  }
  if (!IsFloatText(number)) {
    FUZZ_CHECK(!accepted, "accepted '" + text + "'");
    return;
  }
  const std::string copy(number);
  errno = 0;
  char* end = nullptr;
  const long double expected = std::strtold(copy.c_str(), &end);
  FUZZ_CHECK(end == copy.c_str() + copy.size(), "the C library stops early in '" + text + "'");
  if (std::isinf(expected)) {
    FUZZ_CHECK(!accepted, "accepted an overflowing '" + text + "'");
    return;
  }
  FUZZ_CHECK(accepted, "refused '" + text + "'");
  const bool underflow = errno == ERANGE && std::fabs(expected) < 1e-4900L;
  FUZZ_CHECK(value == expected || (underflow && value == 0),
             "'" + text + "' read differently from the C library");
  CheckFormats(value);
  // What the program writes, it reads back to the same text; only a negative
  // value that rounds to zero ("-0.000") reads back as zero.
  for (const Pattern& pattern : kPatterns) {
    const std::string written = FormatFloat(pattern.text, value);
    const std::string again = FormatFloat(pattern.text, ParseFloatText(written));
    FUZZ_CHECK(again == written || (written.starts_with("-0") && "-" + again == written),
               "'" + written + "' reads back as '" + again + "'");
  }
}

void CheckParseInt(const std::string& text) {
  std::string_view number = Trimmed(text);
  bool negative = false;
  if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
    negative = number.front() == '-';
    number.remove_prefix(1);
  }
  bool valid = !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos;
  int64_t expected = 0;
  if (valid) {
    const size_t first = std::min(number.find_first_not_of('0'), number.size());
    const std::string_view significant = number.substr(first);
    valid = significant.size() <= 10;
    if (valid)
      for (const char c : significant) expected = expected * 10 + (c - '0');
    if (negative) expected = -expected;
    valid = valid && expected >= INT32_MIN && expected <= INT32_MAX;
  }
  try {
    const int32_t value = ParseIntText(text);
    FUZZ_CHECK(valid && value == expected, "'" + text + "' read as " + std::to_string(value));
  } catch (const ConversionError& error) {
    FUZZ_CHECK(!valid, "refused '" + text + "'");
    FUZZ_CHECK(error.text() == text, "the error names another text");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::setlocale(LC_ALL, "C");
  if (size == 0) return 0;
  const uint8_t mode = data[0] % 4;
  ++data;
  --size;
  if (mode == 0) {
    // A value from its parts: 64 mantissa bits, a binary exponent, a sign.
    uint8_t bytes[11] = {};
    std::memcpy(bytes, data, std::min(size, sizeof bytes));
    uint64_t mantissa = 0;
    std::memcpy(&mantissa, bytes, 8);
    const int exponent = static_cast<int16_t>(bytes[8] | (bytes[9] << 8)) % 17000;
    long double value = std::ldexp(static_cast<long double>(mantissa), exponent - 63);
    if (bytes[10] & 1) value = -value;
    if (bytes[10] & 2) value = bytes[10] & 4 ? NAN : INFINITY * (value < 0 ? -1 : 1);
    CheckFormats(value);
    // Values that the program meets: readings and settings of a few digits.
    if (std::isfinite(value) && std::fabs(value) <= 1e300L)
      CheckFormats(static_cast<double>(value));
    // The first 8 bytes as a double: any magnitude, subnormals included.
    double asDouble = 0;
    std::memcpy(&asDouble, bytes, sizeof asDouble);
    if (std::isfinite(asDouble)) CheckFormats(asDouble);
  } else if (mode == 1 || mode == 2) {
    CheckParseFloat(std::string(reinterpret_cast<const char*>(data), size));
  } else {
    CheckParseInt(std::string(reinterpret_cast<const char*>(data), size));
  }
  // Any pattern at all: nothing but the result's shape is promised.
  if (size > 2) {
    const std::string pattern(reinterpret_cast<const char*>(data), std::min<size_t>(size, 12));
    (void)FormatFloat(pattern, 1.5L);
  }
  return 0;
}
