#include "link/plugin/plugin_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "sim/simulated_instrument.h"

namespace semitest {
namespace {

using ::testing::HasSubstr;

struct LoadFailure {
  std::string path;
  std::string reasonPart;
};

TEST(PluginController, ALibraryThatCannotServeGetsOneLineNamingWhatIsWrong) {
  const LoadFailure failures[] = {
      {"/nonexistent/libdriver.so", "will not load"},
      {"/etc/hostname", "will not load"},
      {"libdriver-nowhere.so", "will not load"},
      {LACKING_PLUGIN_PATH, "lacks the operations RSBuffClr, ADDataGet"},
      {FUTURE_VERSION_PLUGIN_PATH, "is of interface version 2; this program needs version 1"},
  };
  for (const LoadFailure& failure : failures) {
    std::string error;
    EXPECT_EQ(PluginController::Load(failure.path, &error), nullptr) << failure.path;
    EXPECT_THAT(error, HasSubstr("the controller library " + failure.path));
    EXPECT_THAT(error, HasSubstr(failure.reasonPart));
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

// Every operation reaches the library with its arguments in order and brings
// its result back unchanged: the simulator behind the library answers as the
// one in this process does.
TEST(PluginController, TheSimulatorLibraryAnswersAsTheSimulator) {
  std::string error;
  const auto plugin = PluginController::Load(SIM_PLUGIN_PATH, &error);
  ASSERT_NE(plugin, nullptr) << error;
  SimulatedInstrument local;
  for (Controller* controller :
       {static_cast<Controller*>(plugin.get()), static_cast<Controller*>(&local)}) {
    SCOPED_TRACE(controller == &local ? "in process" : "library");
    EXPECT_EQ(controller->RSPortOpen("COM9"), -1);
    const int32_t handle = controller->RSPortOpen("COM2");
    EXPECT_GE(handle, 1);
    controller->RSBuffClr(handle);
    const int32_t wait = controller->GetWaitTime(500);
    EXPECT_EQ(wait, local.GetWaitTime(500));
    controller->PortDataSet(handle, wait, 0xFE00);
    uint16_t word = controller->SetCH2PSPol(1, handle, wait, 0xFE00);
    EXPECT_EQ(word, 0xFE80);
    word = controller->DADataSet(handle, wait, word, 4096, channel::kCH2CurrentDac);
    word = controller->DADataSet(handle, wait, word, 300, channel::kCH2VoltageDac);
    const uint32_t current = controller->ADDataGet(handle, wait, word, channel::kCH2CurrentAdc);
    EXPECT_GT(AdReading(current), 100) << "the diode conducts";
    EXPECT_EQ(AdPortWord(current), word);
    EXPECT_EQ(controller->SetCH1PSPol(1, handle, wait, word), word | 0x40);
    controller->RSPortClose(handle);
  }
}

}  // namespace
}  // namespace semitest
