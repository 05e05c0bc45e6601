#include "link/core/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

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

TEST(FormatFloat, NonFiniteValuesDoNotCrash) {
  EXPECT_EQ(FormatFloat("#0.000", INFINITY), "INF");
  EXPECT_EQ(FormatFloat("#0.000", -INFINITY), "-INF");
  EXPECT_EQ(FormatFloat("#0.000", NAN), "NAN");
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
