#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/device.h"
#include "sim/junction_physics.h"

namespace semitest {

// Every simulated device, in menu order: short lower-case names such as
// "diode-ch2" or "nfet-power".
std::vector<std::string> SimulatedDeviceNames();

// A caption for menus, e.g. "Silicon diode on CH2"; empty for an unknown name.
std::string DeviceCaption(std::string_view name);

// The device that each entry of the Device Type menu measures, by menu
// position 0..5: small diode on CH2, PN junction on CH2 (auto-range), power
// diode on CH1, NPN transistor (CH1=C, CH2=B), N-channel power FET (CH1=D,
// CH2=G), N-channel small FET (CH1=G, CH2=D). Empty outside 0..5.
std::string DeviceForDeviceType(int menuIndex);

// The device a run of menu entry `menuIndex` gets when the simulator follows
// the device type: for the transistor and the FETs, a collector or drain end
// voltage `endText` that reads as a negative number gives the PNP or the
// P-channel device; otherwise (and for a text that is not a number) the
// device of DeviceForDeviceType.
std::string DeviceForRun(int menuIndex, std::string_view endText);

// "unknown simulated device "NAME"; known devices: ..." for any refusal of a name.
std::string UnknownDeviceMessage(std::string_view name);

namespace sim {
// A new model of the named device; null for an unknown name.
std::unique_ptr<Device> MakeDevice(std::string_view name);
// The junction parameters of a named diode; nullopt for any other device.
std::optional<DiodeParameters> DiodeParametersOf(std::string_view name);
// Likewise for the transistors ("npn", "pnp") and the FETs ("nfet-power", ...).
std::optional<BipolarParameters> BipolarParametersOf(std::string_view name);
std::optional<FetParameters> FetParametersOf(std::string_view name);
}  // namespace sim

}  // namespace semitest
