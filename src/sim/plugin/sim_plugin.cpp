// The simulated instrument as a controller library (libsemitest_sim_plugin.so):
// what a hardware driver exports, and the reference a driver can be checked
// against. The device on its terminals is named by the environment variable
// SEMITEST_SIM_DEVICE when the library first needs its instrument (default
// "diode-ch2", as a new simulated instrument), or by semitest_sim_set_device.
#include <cstdlib>
#include <memory>

#include "link/plugin/semitest_controller.h"
#include "sim/simulated_instrument.h"

namespace {

semitest::SimulatedInstrument& Instrument() {
  static const std::unique_ptr<semitest::SimulatedInstrument> instrument = [] {
    auto made = std::make_unique<semitest::SimulatedInstrument>();
    if (const char* device = std::getenv("SEMITEST_SIM_DEVICE")) made->SetDevice(device);
    return made;
  }();
  return *instrument;
}

}  // namespace

extern "C" {

int32_t RSPortOpen(const char* portName) {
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
// change) for a name the simulator does not know.
SEMITEST_CONTROLLER_EXPORT int32_t semitest_sim_set_device(const char* name) {
  return name != nullptr && Instrument().SetDevice(name) ? 1 : 0;
}

}  // extern "C"
