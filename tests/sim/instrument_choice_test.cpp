#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sim/instrument_choice.h"
#include "sim/simulated_instrument.h"

namespace semitest {
namespace {

TEST(ParseInstrumentChoice, AcceptsSimAndKnownDevices) {
  std::string error;
  const auto plain = ParseInstrumentChoice("sim", &error);
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(plain->device, "");
  for (const std::string& name : SimulatedInstrument::DeviceNames()) {
    const auto choice = ParseInstrumentChoice("sim:" + name, &error);
    ASSERT_TRUE(choice.has_value()) << name;
    EXPECT_EQ(choice->device, name);
  }
}

TEST(ParseInstrumentChoice, TakesAnyLibraryPathAsItIs) {
  for (const char* path : {"/opt/driver/libtracer.so", "libtracer.so", "./a b:c.so"}) {
    const auto choice = ParseInstrumentChoice(std::string("lib:") + path, nullptr);
    ASSERT_TRUE(choice.has_value()) << path;
    EXPECT_EQ(choice->library, path);
    EXPECT_EQ(choice->device, "");
  }
}

TEST(ParseInstrumentChoice, RejectsAnythingElseWithAOneLineReason) {
  for (const char* text : {"", "SIM", "sim ", " sim", "simulator", "sim:", "sim:NPN", "sim:npn ",
                           "sim:bogus", "sim:npn:extra", "COM1", "hw:COM1", "lib:", "LIB:x.so"}) {
    std::string error;
    EXPECT_FALSE(ParseInstrumentChoice(text, &error).has_value()) << '"' << text << '"';
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  EXPECT_FALSE(ParseInstrumentChoice("x", nullptr).has_value());
}

TEST(SimulatedDeviceCatalog, NamesAreUniqueCaptionedAndSelectable) {
  const std::vector<std::string> names = SimulatedInstrument::DeviceNames();
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  SimulatedInstrument sim;
  for (const std::string& name : names) {
    EXPECT_FALSE(DeviceCaption(name).empty()) << name;
    EXPECT_TRUE(sim.SetDevice(name));
    EXPECT_EQ(sim.DeviceName(), name);
  }
  EXPECT_FALSE(sim.SetDevice("bogus"));
  EXPECT_FALSE(sim.SetDevice(""));
  EXPECT_EQ(sim.DeviceName(), names.back());
  EXPECT_EQ(DeviceCaption("bogus"), "");
}

TEST(SimulatedDeviceCatalog, EachDeviceTypeHasItsDevice) {
  const std::vector<std::string> expected{"diode-ch2", "diode-ch2",  "power-diode-ch1",
                                          "npn",       "nfet-power", "nfet-small"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(DeviceForDeviceType(i), expected[static_cast<size_t>(i)]);
  EXPECT_EQ(DeviceForDeviceType(-1), "");
  EXPECT_EQ(DeviceForDeviceType(6), "");
}

// A negative collector or drain end voltage reverses the device; zero, a
// positive value or a text that is not a number keeps the N type.
TEST(SimulatedDeviceCatalog, TheEndVoltageChoosesThePolarity) {
  struct Case {
    int menuIndex;
    const char* endText;
    const char* device;
  };
  const Case cases[] = {
      {3, "-2.0", "pnp"},        {3, " -0.1 ", "pnp"},     {3, "2.0", "npn"},
      {3, "-0.0", "npn"},        {3, "abc", "npn"},        {3, "", "npn"},
      {4, "-3.0", "pfet-power"}, {4, "3.0", "nfet-power"}, {5, "-3.0", "pfet-small"},
      {5, "3.0", "nfet-small"},  {0, "-1.0", "diode-ch2"}, {2, "-1.0", "power-diode-ch1"},
      {6, "-1.0", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.menuIndex) + " '" + c.endText + "'");
    EXPECT_EQ(DeviceForRun(c.menuIndex, c.endText), c.device);
  }
}

// A recorded run tells the reading noise it was measured with, so it can
// be measured again with the same.
TEST(SimulatorDescription, TellsTheReadingNoiseAndItsSeed) {
  SimulatedInstrument instrument;
  EXPECT_EQ(SimulatorDescription(instrument), "sim:diode-ch2 seed 1 noise off errors off");
  const std::optional<ReadingNoise> none = ReadingNoiseOf(SimulatorDescription(instrument));
  ASSERT_TRUE(none.has_value());
  EXPECT_EQ(none->counts, 0);
  EXPECT_EQ(none->seed, 1u);

  instrument.SetReadingNoise(0.1 + 0.2, 2147483647);  // not exactly 0.3
  const std::optional<ReadingNoise> noisy = ReadingNoiseOf(SimulatorDescription(instrument));
  ASSERT_TRUE(noisy.has_value());
  EXPECT_EQ(noisy->counts, 0.1 + 0.2);
  EXPECT_EQ(noisy->seed, 2147483647u);

  EXPECT_FALSE(ReadingNoiseOf("lib:/opt/driver.so").has_value());
  EXPECT_FALSE(ReadingNoiseOf("sim:diode-ch2 seed x").has_value());
}

}  // namespace
}  // namespace semitest
