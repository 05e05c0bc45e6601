// The simulated instrument as a controller library (libsemitest_sim_plugin.so):
// what a hardware driver exports, and the reference a driver can be checked
// against. The device on its terminals is named by the environment variable
// SEMITEST_SIM_DEVICE when the library first needs its instrument (default
// "diode-ch2", as a new simulated instrument), or by semitest_sim_set_device.
// A name it does not know is refused as the command line refuses it: the
// port does not open, and standard error says why.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "link/plugin/semitest_controller.h"
#include "sim/device_catalog.h"
#include "sim/simulated_instrument.h"

#ifdef SEMITEST_SIM_PLUGIN_TRACE
#include <fstream>

#include "link/core/tracing_controller.h"
#endif

namespace {

struct Plugin {
  semitest::SimulatedInstrument simulator;
  std::string refusal;  // why the port must not open
#ifdef SEMITEST_SIM_PLUGIN_TRACE
  // A build for the tests only: every call, line by line, in the file named
  // by SEMITEST_SIM_TRACE, in the runner's trace format.
  std::ofstream traceFile;
  std::unique_ptr<semitest::TracingController> tracing;
#endif

  semitest::Controller& Controller() {
#ifdef SEMITEST_SIM_PLUGIN_TRACE
    if (tracing) return *tracing;
#endif
    return simulator;
  }
};

Plugin& Instance() {
  static const std::unique_ptr<Plugin> plugin = [] {
    auto made = std::make_unique<Plugin>();
    if (const char* device = std::getenv("SEMITEST_SIM_DEVICE")) {
      if (!made->simulator.SetDevice(device))
        made->refusal = "SEMITEST_SIM_DEVICE: " + semitest::UnknownDeviceMessage(device);
    }
#ifdef SEMITEST_SIM_PLUGIN_TRACE
    if (const char* trace = std::getenv("SEMITEST_SIM_TRACE")) {
      made->traceFile.open(trace);
      made->traceFile << std::unitbuf;
      made->tracing =
          std::make_unique<semitest::TracingController>(made->simulator, made->traceFile);
    }
#endif
    return made;
  }();
  return *plugin;
}

semitest::Controller& Instrument() {
  return Instance().Controller();
}

}  // namespace

extern "C" {

int32_t RSPortOpen(const char* portName) {
  Plugin& plugin = Instance();
  if (!plugin.refusal.empty()) {
    std::fprintf(stderr, "semitest_sim_plugin: %s\n", plugin.refusal.c_str());
    return -1;
  }
  return Instrument().RSPortOpen(portName);
}
void RSBuffClr(int32_t handle) {
  Instrument().RSBuffClr(handle);
}
void RSPortClose(int32_t handle) {
  Instrument().RSPortClose(handle);
}
int32_t GetWaitTime(int32_t value) {
  return Instrument().GetWaitTime(value);
}
void PortDataSet(int32_t handle, int32_t wait, uint16_t portWord) {
  Instrument().PortDataSet(handle, wait, portWord);
}
uint16_t DADataSet(int32_t handle, int32_t wait, uint16_t portWord, int32_t code, int32_t channel) {
  return Instrument().DADataSet(handle, wait, portWord, code, channel);
}
uint32_t ADDataGet(int32_t handle, int32_t wait, uint16_t portWord, int32_t channel) {
  return Instrument().ADDataGet(handle, wait, portWord, channel);
}
uint16_t SetCH1PSPol(uint8_t positive, int32_t handle, int32_t wait, uint16_t portWord) {
  return Instrument().SetCH1PSPol(positive, handle, wait, portWord);
}
uint16_t SetCH2PSPol(uint8_t positive, int32_t handle, int32_t wait, uint16_t portWord) {
  return Instrument().SetCH2PSPol(positive, handle, wait, portWord);
}
int32_t semitest_controller_version(void) {
  return SEMITEST_CONTROLLER_VERSION;
}

// Puts the named simulated device on the terminals; returns 1, or 0 (and no
// change) for a name the simulator does not know. A known name also lifts the
// refusal of an unknown SEMITEST_SIM_DEVICE.
SEMITEST_CONTROLLER_EXPORT int32_t semitest_sim_set_device(const char* name) {
  Plugin& plugin = Instance();
  if (name == nullptr || !plugin.simulator.SetDevice(name)) return 0;
  plugin.refusal.clear();
  return 1;
}

}  // extern "C"
