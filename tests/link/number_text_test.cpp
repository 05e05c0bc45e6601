#include "link/core/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "link/core/ranges.h"
#include "link/core/readback.h"

namespace semitest {
namespace {

struct FormatCase {
  const char* pattern;
  long double value;
  const char* expected;
};

class FormatFloatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatFloatTest, Formats) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatFloat(c.pattern, c.value), c.expected)
      << c.pattern << " with " << static_cast<double>(c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Ties, FormatFloatTest,
    ::testing::Values(
        // Exact binary ties round away from zero, unlike printf's round-half-even.
        FormatCase{"#0.000", 0.0625, "0.063"}, FormatCase{"#0.000", -0.0625, "-0.063"},
        FormatCase{"##0.00", 0.125, "0.13"}, FormatCase{"##0.00", 2.5, "2.50"},
        FormatCase{"#0.0 ", 0.25, "0.3 "}, FormatCase{"#0.0000", 0.03125, "0.0313"},
        // The 18-digit step: a value just below a tie rounds to the tie first.
        FormatCase{"##0.00", std::nextafter(0.125L, 0.0L), "0.13"},
        // A double just below a tie keeps enough digits to stay below it.
        FormatCase{"##0.00", 2.675, "2.67"}, FormatCase{"#0.000", 1.0005, "1.000"},
        FormatCase{"#0.000", 0.9995, "1.000"}));

INSTANTIATE_TEST_SUITE_P(SignsAndZero, FormatFloatTest,
                         ::testing::Values(FormatCase{"#0.000", 0.0, "0.000"},
                                           FormatCase{"#0.000", -0.0, "0.000"},
                                           FormatCase{"#0.000", -0.0004, "-0.000"},
                                           FormatCase{"#0.000", 0.0004, "0.000"},
                                           FormatCase{"#0.000", -0.0005, "-0.001"},
                                           FormatCase{"##0.000", -210.0, "-210.000"},
                                           FormatCase{"#0.000000", 1e-30L, "0.000000"},
                                           FormatCase{"#0.0000000", 1e-7, "0.0000001"},
                                           FormatCase{"#0.0000000", -4.5e-8, "-0.0000000"}));

INSTANTIATE_TEST_SUITE_P(Shapes, FormatFloatTest,
                         ::testing::Values(FormatCase{"#0.0 ", 12.5, "12.5 "},
                                           FormatCase{"##0.00", 4.2, "4.20"},
                                           FormatCase{"###0.00", 1234.5, "1234.50"},
                                           FormatCase{"###0.000", 12345.6789, "12345.679"},
                                           FormatCase{"##0.000", 10.0011, "10.001"},
                                           FormatCase{"#0.000", 9.9996, "10.000"},
                                           FormatCase{"#0.000", 0.5, "0.500"},
                                           FormatCase{"#0.000000", 123.4567894, "123.456789"},
                                           FormatCase{"#0.00", 1e20L, "100000000000000000000.00"},
                                           FormatCase{"#0", 2.5, "3"}));

// A value with more bits than a double keeps its own digits, not those of
// the nearest double (2.1 would end in ...09, the tie would round up).
INSTANTIATE_TEST_SUITE_P(
    ExtendedValues, FormatFloatTest,
    ::testing::Values(FormatCase{"#0.00000000000000000", 2.1L, "2.10000000000000000"},
                      FormatCase{"#0.00000000000000000", 2.1, "2.10000000000000009"},
                      FormatCase{"#0.000", 0.0625L - 0x1p-60L, "0.062"}));

TEST(FormatFloat, NonFiniteValuesDoNotCrash) {
  EXPECT_EQ(FormatFloat("#0.000", INFINITY), "INF");
  EXPECT_EQ(FormatFloat("#0.000", -INFINITY), "-INF");
  EXPECT_EQ(FormatFloat("#0.000", NAN), "NAN");
}

// The fast conversion (through double) against the extended one, which is
// the reference. The digits are what differs between them, so each value is
// checked with a pattern that shows all 18, and with the listing's.
class BothConversionsAgree : public ::testing::Test {
 protected:
  void Check(long double value) {
    const std::string allDigits = AllDigitsPattern(value);
    for (const char* pattern : {"#0.000", "#0.0000000", allDigits.c_str()}) {
      const std::string fast = FormatFloat(pattern, value, DigitConversion::kFastest);
      const std::string extended = FormatFloat(pattern, value, DigitConversion::kExtendedPrecision);
      if (fast != extended && ++mismatches_ <= 10)
        ADD_FAILURE() << std::hexfloat << value << " with " << pattern << ": " << fast
                      << " instead of " << extended;
    }
  }
  // Near a value: the doubles next to it on either side.
  void CheckAround(double value) {
    Check(value);
    Check(std::nextafter(value, 0.0));
    Check(std::nextafter(value, INFINITY));
  }

  std::mt19937_64 random_{20240517};

 private:
  // Enough decimals that the 18th significant digit is shown.
  static std::string AllDigitsPattern(long double value) {
    const int leadingZeros = value == 0 ? 0 : -std::ilogb(value) * 30103 / 100000 + 1;
    return "#0." + std::string(static_cast<size_t>(std::max(leadingZeros, 0) + 19), '0');
  }

  int mismatches_ = 0;
};

TEST_F(BothConversionsAgree, OnRandomDoublesOfEveryMagnitude) {
  // Every bit pattern of a finite double is equally likely: both signs,
  // subnormals included.
  for (int i = 0; i < 20000; ++i) {
    const double value = std::bit_cast<double>(random_());
    if (std::isfinite(value)) Check(value);
  }
  // Denser where the readings and settings live.
  std::uniform_real_distribution<double> exponent(-12, 6);
  for (int i = 0; i < 40000; ++i) Check(std::pow(10.0, exponent(random_)));
  for (const double value : {std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min()})
    Check(value);
}

TEST_F(BothConversionsAgree, OnHalfwayCases) {
  // Decimal ties of the patterns (their nearest doubles lie either side).
  for (int n = 0; n < 3000; ++n) {
    CheckAround(n / 1000.0 + 0.0005);
    CheckAround(-(n / 100.0 + 0.005));
    CheckAround(n * 1000.0 + 0.0005);
    CheckAround(n / 1e7 + 0.5e-7);
  }
  // Exact binary ties at the decimals shown.
  for (int shift = 1; shift <= 24; ++shift)
    for (int odd = 1; odd < 400; odd += 2) CheckAround(std::ldexp(odd, -shift));
  // Exact ties at the 18th digit: an odd 53-bit mantissa over 8 has 19
  // significant digits ending in 5, which both conversions round to even.
  std::uniform_int_distribution<uint64_t> mantissa(uint64_t{1} << 52, (uint64_t{1} << 53) - 1);
  for (int i = 0; i < 10000; ++i) Check(std::ldexp(static_cast<double>(mantissa(random_) | 1), -3));
  for (int i = 0; i < 2000; ++i)
    for (const int shift : {-4, -5, 8, 11})
      Check(std::ldexp(static_cast<double>(mantissa(random_)), shift));
}

// The values the sweeps format: settings advanced step by step (in extended
// precision, stored as double), and the ADC readings on every range.
TEST_F(BothConversionsAgree, OnSweepSettingsAndReadings) {
  const struct {
    double start, end;
    int points;
  } sweeps[] = {{0, 3, 100},       {-2, 2, 2048}, {0, 0.2, 201},    {10, 100, 7},
                {-5.1, 5.1, 1023}, {0, 20, 4096}, {0.3, -0.7, 333}, {0, 1, 3}};
  for (const auto& sweep : sweeps) {
    const auto step = static_cast<double>((static_cast<long double>(sweep.end) - sweep.start) /
                                          (sweep.points - 1));
    double value = sweep.start;
    for (int i = 0; i < sweep.points; ++i) {
      Check(value);
      value = static_cast<double>(static_cast<long double>(value) + step);
    }
  }
  for (int count = INT16_MIN; count <= INT16_MAX; ++count) {
    const auto adc = static_cast<int16_t>(count);
    Check(VoltFromCount(adc));
    if (count % 37 != 0) continue;  // a sample of the current ranges
    for (int range = 0; range < kCH1RangeCount; ++range) Check(CH1CurrentFromCount(adc, range));
    for (int range = 0; range < kCH2RangeCount; ++range) Check(CH2CurrentFromCount(adc, range));
  }
}

// Values with more bits than a double must not be formatted as the nearest one.
TEST_F(BothConversionsAgree, OnExtendedValues) {
  std::uniform_real_distribution<double> exponent(-12, 6);
  for (int i = 0; i < 20000; ++i)
    Check(std::pow(10.0L, static_cast<long double>(exponent(random_))));
  for (const char* text : {"2.1", "-0.1", "4.2", "1.0005", "0.0625000000000000001", "123.4565"})
    Check(ParseFloatText(text));
}

TEST(ParseFloatText, AcceptsNumbersWithBlanksSignsAndExponents) {
  const struct {
    const char* text;
    long double expected;
  } cases[] = {
      {"1.5", 1.5L},       {"  -0.50 ", -0.5L}, {"\t2.0\t", 2.0L}, {"+3", 3.0L},
      {"-10.00 ", -10.0L}, {"1e3", 1000.0L},    {"2.5E-1", 0.25L}, {"1E+2", 100.0L},
      {".5", 0.5L},        {"5.", 5.0L},        {"0", 0.0L},       {"1e-6000", 0.0L},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseFloatText(c.text), c.expected) << c.text;
}

TEST(ParseFloatText, ReadsInExtendedPrecision) {
  EXPECT_EQ(ParseFloatText("2.1"), 2.1L);
  EXPECT_EQ(ParseFloatText("4.20"), 4.2L);
  EXPECT_NE(ParseFloatText("0.1"), static_cast<long double>(0.1));
}

TEST(ParseFloatText, RefusesAnythingElseWithTheOperatorMessage) {
  for (const char* text : {"", "   ", "1,5", "abc", "0x10", "inf", "nan", "1e", "1e+", "1 5", "- 1",
                           "1.5.2", ".", "-", "+-1", "1e99999", "12V", "$10"}) {
    try {
      ParseFloatText(text);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const ConversionError& e) {
      EXPECT_EQ(e.text(), text);
      EXPECT_EQ(std::string(e.what()), "'" + std::string(text) + "' は浮動小数点数ではありません");
    }
  }
}

TEST(ParseFloatText, MessageKeepsTheTextAsGiven) {
  try {
    ParseFloatText(" 1,5 ");
    FAIL();
  } catch (const ConversionError& e) {
    EXPECT_STREQ(e.what(), "' 1,5 ' は浮動小数点数ではありません");
  }
}

TEST(ParseIntText, AcceptsDecimalIntegersWithin32Bits) {
  EXPECT_EQ(ParseIntText("500"), 500);
  EXPECT_EQ(ParseIntText(" 1000\t"), 1000);
  EXPECT_EQ(ParseIntText("-7"), -7);
  EXPECT_EQ(ParseIntText("+0"), 0);
  EXPECT_EQ(ParseIntText("2147483647"), 2147483647);
  EXPECT_EQ(ParseIntText("-2147483648"), -2147483647 - 1);
}

TEST(ParseIntText, RefusesOtherTextsWithTheIntegerMessage) {
  for (const char* text : {"", " ", "1.5", "1e3", "abc", "0x10", "2147483648", "-2147483649",
                           "99999999999999999999", "1 0", "-"}) {
    try {
      ParseIntText(text);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const ConversionError& e) {
      EXPECT_EQ(e.text(), text);
      EXPECT_EQ(std::string(e.what()), "'" + std::string(text) + "' は整数ではありません");
    }
  }
}

// Formatting and parsing must not follow a system locale with a decimal comma.
TEST(NumberText, IgnoresCommaDecimalLocale) {
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr &&
      std::setlocale(LC_ALL, "de_DE.utf8") == nullptr)
    GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");

  EXPECT_EQ(FormatFloat("##0.00", 12.5), "12.50");
  EXPECT_EQ(FormatFloat("#0.000", 0.0625), "0.063");
  EXPECT_EQ(ParseFloatText(" -0.50 "), -0.5L);
  EXPECT_EQ(ParseFloatText("2.5e1"), 25.0L);
  EXPECT_THROW(ParseFloatText("1,5"), ConversionError);

  std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
}  // namespace semitest
