#include "app/core/box_quantities.h"

#include <gtest/gtest.h>

#include <string>

#include "app/core/command_line.h"
#include "app/core/measure_options.h"
#include "measure/core/parameter_dialogs.h"

namespace semitest {
namespace {

struct ConvertCase {
  const char* kind;
  const char* option;
  const char* value;
  int ch1Range;
  int ch2Range;
  const char* text;
};

class BoxTextOfValueTest : public ::testing::TestWithParam<ConvertCase> {};

std::string_view BoxOf(DeviceType type, std::string_view option) {
  for (const BoxOption& each : BoxOptionsOf(type)) {
    if (option == each.option) return each.box;
  }
  ADD_FAILURE() << option << " is no option of this kind";
  return {};
}

TEST_P(BoxTextOfValueTest, WritesTheBoxText) {
  const ConvertCase& c = GetParam();
  const DeviceType type = *DeviceTypeOfKind(c.kind);
  EXPECT_EQ(BoxTextOfValue(type, BoxOf(type, c.option), c.option, c.value, c.ch1Range, c.ch2Range),
            c.text)
      << c.kind << " " << c.option << " " << c.value;
}

INSTANTIATE_TEST_SUITE_P(Boxes, BoxTextOfValueTest,
                         ::testing::Values(
                             // Without a unit the text goes in as written.
                             ConvertCase{"diode-ch2", "--start", "-0.50", 0, 0, "-0.50"},
                             ConvertCase{"diode-ch2", "--points", "1e2", 0, 0, "1e2"},
                             ConvertCase{"diode-ch2", "--limit", "99", 0, 7, "99"},
                             // Voltages and times in V and s.
                             ConvertCase{"diode-ch2", "--start", "-500mV", 0, 0, "-0.5"},
                             ConvertCase{"transistor", "--base-max-voltage", "1 V", 0, 0, "1"},
                             ConvertCase{"power-fet", "--gate-end", "-300mV", 0, 0, "-0.3"},
                             ConvertCase{"diode-ch1", "--point-wait", "250ms", 0, 0, "0.25"},
                             // A CH2 current in the unit of the CH2 range, a CH1 current in mA.
                             ConvertCase{"diode-ch2", "--limit", "2mA", 0, 0, "2"},
                             ConvertCase{"diode-ch2", "--limit", "20uA", 0, 0, "0.02"},
                             ConvertCase{"diode-ch2", "--limit",
                                         "20\xC2\xB5"
                                         "A",
                                         0, 3, "20"},
                             ConvertCase{"diode-ch2", "--limit", "0.1mA", 0, 3, "100"},
                             ConvertCase{"transistor", "--base-start", "-20uA", 0, 4, "-20"},
                             ConvertCase{"transistor", "--base-end", "0.1mA", 0, 4, "100"},
                             ConvertCase{"transistor", "--limit", "0.02A", 15, 4, "20"},
                             ConvertCase{"power-fet", "--limit", "166.6mA", 2, 0, "166.6"},
                             ConvertCase{"power-fet", "--gate-limit", "2uA", 0, 7, "2"},
                             ConvertCase{"small-fet", "--limit", "10uA", 0, 6, "10"},
                             ConvertCase{"small-fet", "--gate-limit", "5mA", 15, 0, "5"},
                             // The auto-range sweep's limit is in mA whatever the CH2 range.
                             ConvertCase{"diode-autorange", "--limit", "500uA", 0, 7, "0.5"},
                             // Full scale itself is within the range.
                             ConvertCase{"diode-ch2", "--limit", "4.2uA", 0, 7, "4.2"},
                             ConvertCase{"diode-ch1", "--limit", "-500mA", 0, 0, "-500"}));

struct RefusedCase {
  const char* kind;
  const char* option;
  const char* value;
  int ch1Range;
  int ch2Range;
  const char* message;
};

class RefusedBoxValueTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedBoxValueTest, NamesOptionValueAndRange) {
  const RefusedCase& c = GetParam();
  const DeviceType type = *DeviceTypeOfKind(c.kind);
  try {
    BoxTextOfValue(type, BoxOf(type, c.option), c.option, c.value, c.ch1Range, c.ch2Range);
    ADD_FAILURE() << c.value << " was taken";
  } catch (const UsageError& e) {
    EXPECT_EQ(std::string(e.what()), c.message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, RefusedBoxValueTest,
    ::testing::Values(
        RefusedCase{"diode-ch2", "--start", "abc", 0, 0, "--start: 'abc' is not a number"},
        RefusedCase{"diode-ch2", "--start", "2mA", 0, 0,
                    "--start needs a voltage (V), not '2mA' (a current)"},
        RefusedCase{"diode-ch2", "--point-wait", "5V", 0, 0,
                    "--point-wait needs a time (s), not '5V' (a voltage)"},
        RefusedCase{"diode-ch2", "--points", "5V", 0, 0,
                    "--points needs a number without a unit, not '5V'"},
        RefusedCase{"diode-ch2", "--limit", "1V", 0, 1,
                    "--limit needs a current (A) in the CH2 range 4.2 mA (--ch2-range 1), not "
                    "'1V' (a voltage)"},
        RefusedCase{"diode-ch2", "--limit", "20mA", 0, 0,
                    "--limit: '20mA' is beyond the full scale of the CH2 range 12.5 mA "
                    "(--ch2-range 0)"},
        RefusedCase{"diode-ch2", "--limit", "4.3uA", 0, 7,
                    "--limit: '4.3uA' is beyond the full scale of the CH2 range 4.2 uA "
                    "(--ch2-range 7)"},
        RefusedCase{"transistor", "--base-start", "-130uA", 0, 4,
                    "--base-start: '-130uA' is beyond the full scale of the CH2 range 125 uA "
                    "(--ch2-range 4)"},
        // The sweeps stop a CH1 limit at the table's 166.6, not at 500/3.
        RefusedCase{"power-fet", "--limit", "166.65mA", 2, 0,
                    "--limit: '166.65mA' is beyond the full scale of the CH1 range 166.6 mA "
                    "(--ch1-range 2)"},
        RefusedCase{"power-fet", "--limit", "166.7mA", 2, 0,
                    "--limit: '166.7mA' is beyond the full scale of the CH1 range 166.6 mA "
                    "(--ch1-range 2)"},
        RefusedCase{"diode-autorange", "--limit", "13mA", 0, 7,
                    "--limit: '13mA' is beyond the full scale of the probing range 12.5 mA"}));

TEST(BoxOptionsTest, EveryOptionNamesABoxOfItsDialog) {
  for (const char* kind : kMeasureKindNames) {
    const DeviceType type = *DeviceTypeOfKind(kind);
    for (const BoxOption& each : BoxOptionsOf(type)) {
      EXPECT_NE(DialogDefinitionFor(type).Box(each.box), nullptr) << kind << " " << each.option;
      EXPECT_TRUE(IsBoxOptionName(each.option));
    }
  }
  EXPECT_FALSE(IsBoxOptionName("--set"));
  EXPECT_FALSE(IsBoxOptionName("--wait-time"));
}

struct RangeCase {
  const char* text;
  bool ch1;
  int index;
};

class RangeOptionTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeOptionTest, IndexOrFullScale) {
  const RangeCase& c = GetParam();
  EXPECT_EQ(c.ch1 ? ParseCH1RangeOption("--ch1-range", c.text)
                  : ParseCH2RangeOption("--ch2-range", c.text),
            c.index)
      << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RangeOptionTest,
    ::testing::Values(RangeCase{"3", true, 3}, RangeCase{"7", false, 7},
                      RangeCase{"166.7mA", true, 2}, RangeCase{"0.5A", true, 0},
                      RangeCase{"31.25mA", true, 15}, RangeCase{"33.3 mA", true, 14},
                      RangeCase{"125uA", false, 4},
                      RangeCase{"125\xCE\xBC"
                                "A",
                                false, 4},
                      RangeCase{"12.5mA", false, 0}, RangeCase{"12.5uA", false, 6},
                      RangeCase{"4.2uA", false, 7}, RangeCase{"4.19 uA", false, 7},
                      RangeCase{"0.42mA", false, 3}));

TEST(RangeOptionTest, RefusesWhatMatchesNoRange) {
  const auto message = [](bool ch1, const char* text) {
    try {
      ch1 ? ParseCH1RangeOption("--ch1-range", text) : ParseCH2RangeOption("--ch2-range", text);
    } catch (const UsageError& e) {
      return std::string(e.what());
    }
    return std::string("taken");
  };
  // Without a unit, the messages of a range index as before.
  EXPECT_EQ(message(false, "8"), "--ch2-range needs a whole number from 0 to 7, not '8'");
  EXPECT_EQ(message(false, "1.5"), "--ch2-range needs a whole number from 0 to 7, not '1.5'");
  EXPECT_EQ(message(false, "100uA"),
            "--ch2-range: no CH2 range has a full scale within 1 % of '100uA'; the full scales: "
            "12.5 mA, 4.2 mA, 1.25 mA, 420 uA, 125 uA, 42 uA, 12.5 uA, 4.2 uA");
  EXPECT_EQ(message(true, "5V"),
            "--ch1-range needs a range index or a full-scale current, not '5V' (a voltage)");
  EXPECT_EQ(message(true, "168.5mA").rfind("--ch1-range: no CH1 range", 0), 0u);
}

}  // namespace
}  // namespace semitest
