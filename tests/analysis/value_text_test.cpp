// Values written with SI prefixes, numbers typed with them, and the table
// copied as text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "analysis/core/value_text.h"

namespace semitest::analysis {
namespace {

TEST(ValueText, WritesTheMantissaBetweenOneAndAThousand) {
  EXPECT_EQ(SiText(1.234e-3, "A"), "1.234 mA");
  EXPECT_EQ(SiText(4.7e-15, "A"), "4.7 fA");
  EXPECT_EQ(SiText(47100, "Ω"), "47.1 kΩ");
  EXPECT_EQ(SiText(-0.65, "V"), "-650 mV");
  EXPECT_EQ(SiText(0, "V"), "0 V");
  EXPECT_EQ(SiText(0.9999999, "V"), "1 V");  // rounds up to the next prefix, not "1000 mV"
  EXPECT_EQ(SiText(1.7521, ""), "1.752");
  EXPECT_EQ(SiText(0.0123, "1/V"), "0.0123 1/V");
  EXPECT_EQ(SiIntervalText(1.2e-3, 1.1e-3, 1.3e-3, "A"), "[1.1, 1.3] mA");
  EXPECT_EQ(SiIntervalText(10, 9, INFINITY, "Ω"), "[9, ∞] Ω");
}

TEST(ValueText, ReadsNumbersWithPrefixesAndTheUnit) {
  struct Case {
    const char* text;
    const char* unit;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"1e-3", "A", 1e-3},         {"1m", "A", 1e-3},          {" 1 mA ", "A", 1e-3},
      {"500 uA", "A", 5e-4},       {"500µA", "A", 5e-4},       {"2.5", "V", 2.5},
      {"-2.5 V", "V", -2.5},       {"0.5v", "V", 0.5},         {"1 MA", "A", 1e6},
      {"", "A", std::nullopt},     {"abc", "A", std::nullopt}, {"1 mV", "A", std::nullopt},
      {"1 mm", "A", std::nullopt}, {"inf", "A", std::nullopt}, {"1,5", "V", std::nullopt},
      {"5e", "V", std::nullopt}};
  for (const Case& c : cases) {
    const std::optional<double> parsed = ParseSiNumber(c.text, c.unit);
    ASSERT_EQ(parsed.has_value(), c.value.has_value()) << c.text;
    if (c.value) {
      EXPECT_DOUBLE_EQ(*parsed, *c.value) << c.text;
    }
  }
}

TEST(ValueText, TableHasOneTabSeparatedLinePerValue) {
  Extraction extraction;
  extraction.values = {Determined("Is", "A", 1e-14, 0.9e-14, 1.1e-14, "least squares"),
                       ReadOff("hFE", "", 150, "Ic/Ib"),
                       Undetermined("Rs", "Ω", "the sweep does not resolve it")};
  EXPECT_EQ(ExtractionTable(extraction),
            "name\tvalue\tunit\tlow\thigh\tmethod\n"
            "Is\t1e-14\tA\t9e-15\t1.1e-14\tleast squares\n"
            "hFE\t150\t\t\t\tIc/Ib\n"
            "Rs\t\tΩ\t\t\tnot determined: the sweep does not resolve it\n");
}

}  // namespace
}  // namespace semitest::analysis
