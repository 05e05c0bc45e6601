#include "link/core/quantity_text.h"

#include <gtest/gtest.h>

#include <string>

namespace semitest {
namespace {

struct ReadCase {
  const char* text;
  QuantityDimension dimension;
  double value;        // in the SI unit
  int unitExponent;    // the unit TextIn is asked for
  const char* textIn;  // the value written in that unit
};

class ReadQuantityTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadQuantityTest, ReadsValueDimensionAndExactText) {
  const ReadCase& c = GetParam();
  const QuantityReading reading = ReadQuantity(c.text);
  ASSERT_TRUE(reading.quantity) << c.text << ": " << reading.error;
  EXPECT_EQ(reading.quantity->dimension, c.dimension) << c.text;
  EXPECT_DOUBLE_EQ(reading.quantity->Value(), c.value) << c.text;
  EXPECT_EQ(reading.quantity->TextIn(c.unitExponent), c.textIn) << c.text;
}

constexpr auto kNone = QuantityDimension::kNone;
constexpr auto kVolt = QuantityDimension::kVolt;
constexpr auto kAmpere = QuantityDimension::kAmpere;
constexpr auto kSecond = QuantityDimension::kSecond;
constexpr auto kWatt = QuantityDimension::kWatt;

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadQuantityTest,
    ::testing::Values(
        // Bare numbers, signs, points, exponents.
        ReadCase{"-0.5", kNone, -0.5, 0, "-0.5"}, ReadCase{"+2", kNone, 2, 0, "2"},
        ReadCase{".5", kNone, 0.5, 0, "0.5"}, ReadCase{"5.", kNone, 5, 0, "5"},
        ReadCase{"  007.500  ", kNone, 7.5, 0, "7.5"}, ReadCase{"1e3", kNone, 1000, 0, "1000"},
        ReadCase{"0", kNone, 0, -3, "0"}, ReadCase{"-0", kNone, -0.0, 0, "-0"},
        ReadCase{"0.0e5", kNone, 0, 0, "0"},
        // Units and prefixes, with and without a blank before the unit.
        ReadCase{"-500mV", kVolt, -0.5, 0, "-0.5"}, ReadCase{"1.5 V", kVolt, 1.5, 0, "1.5"},
        ReadCase{"2mA", kAmpere, 0.002, -3, "2"}, ReadCase{"2mA", kAmpere, 0.002, -6, "2000"},
        ReadCase{"20uA", kAmpere, 20e-6, -6, "20"}, ReadCase{"20uA", kAmpere, 20e-6, -3, "0.02"},
        ReadCase{"20\xC2\xB5"
                 "A",
                 kAmpere, 20e-6, -6, "20"},
        ReadCase{"20\xCE\xBC"
                 "A",
                 kAmpere, 20e-6, -6, "20"},
        ReadCase{"4.2 nA", kAmpere, 4.2e-9, -6, "0.0042"},
        ReadCase{"10pA", kAmpere, 10e-12, -6, "0.00001"},
        ReadCase{"166.7mA", kAmpere, 0.1667, -3, "166.7"}, ReadCase{"0.5s", kSecond, 0.5, 0, "0.5"},
        ReadCase{"250ms", kSecond, 0.25, 0, "0.25"}, ReadCase{"0.25W", kWatt, 0.25, 0, "0.25"},
        ReadCase{"1kW", kWatt, 1000, 0, "1000"},
        // Exponents with units: the decimal stays exact, no binary residue.
        ReadCase{"1e-3A", kAmpere, 0.001, -3, "1"}, ReadCase{"2.5E3mV", kVolt, 2.5, 0, "2.5"},
        ReadCase{"0.1mA", kAmpere, 1e-4, -6, "100"}, ReadCase{"0.3V", kVolt, 0.3, -3, "300"},
        ReadCase{"-1.25E+1 uA", kAmpere, -12.5e-6, -6, "-12.5"}));

struct RefusedCase {
  const char* text;
  const char* errorPart;
};

class RefusedQuantityTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedQuantityTest, NamesTextAndFault) {
  const RefusedCase& c = GetParam();
  const QuantityReading reading = ReadQuantity(c.text);
  EXPECT_FALSE(reading.quantity) << c.text;
  EXPECT_NE(reading.error.find(c.errorPart), std::string::npos) << reading.error;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RefusedQuantityTest,
    ::testing::Values(
        RefusedCase{"", "is not a number"}, RefusedCase{"   ", "is not a number"},
        RefusedCase{"mA", "'mA' is not a number"}, RefusedCase{"-", "is not a number"},
        RefusedCase{".", "is not a number"}, RefusedCase{"1..2", "unknown unit '.2'"},
        RefusedCase{"1e", "exponent without digits"},
        RefusedCase{"1e+V", "exponent without digits"}, RefusedCase{"2m", "unknown unit 'm'"},
        RefusedCase{"2 mv", "unknown unit 'mv'"}, RefusedCase{"2MA", "unknown unit 'MA'"},
        RefusedCase{"2 Ohm", "unknown unit"}, RefusedCase{"1,5V", "unknown unit ',5V'"},
        RefusedCase{"2 m A", "unknown unit 'm A'"}, RefusedCase{"1e25V", "'1e25V' is out of range"},
        RefusedCase{"1e-25A", "out of range"}, RefusedCase{"1e9999999", "out of range"},
        RefusedCase{"0.001e-22pA", "out of range"}));

TEST(ReadQuantityTest, ZeroWithAHugeExponentIsZero) {
  // Zero has no magnitude, so no exponent puts it out of range.
  const QuantityReading reading = ReadQuantity("0e99mV");
  ASSERT_TRUE(reading.quantity) << reading.error;
  EXPECT_EQ(reading.quantity->TextIn(-6), "0");
}

TEST(ReadQuantityTest, DimensionNamesAndSymbols) {
  EXPECT_STREQ(UnitSymbol(QuantityDimension::kAmpere), "A");
  EXPECT_STREQ(DimensionName(QuantityDimension::kSecond), "time");
  EXPECT_STREQ(DimensionName(QuantityDimension::kNone), "number");
}

}  // namespace
}  // namespace semitest
