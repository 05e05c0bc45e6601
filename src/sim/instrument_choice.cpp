#include "sim/instrument_choice.h"

#include "link/core/comma_list.h"
#include "sim/device_catalog.h"
#include "sim/simulated_instrument.h"

namespace semitest {

namespace {

constexpr std::string_view kSimulator = "sim";
constexpr std::string_view kLibraryPrefix = "lib:";

std::string KnownDevices() {
  return CommaList(SimulatedDeviceNames());
}

std::nullopt_t Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return std::nullopt;
}

}  // namespace

std::optional<InstrumentChoice> ParseInstrumentChoice(std::string_view text, std::string* error) {
  if (text == kSimulator) return InstrumentChoice{};
  if (text.starts_with(kLibraryPrefix)) {
    const std::string_view path = text.substr(kLibraryPrefix.size());
    if (path.empty()) return Fail(error, "no library file after \"lib:\"");
    return InstrumentChoice{"", std::string(path)};
  }
  if (!text.starts_with("sim:")) {
    return Fail(error, "unknown instrument \"" + std::string(text) +
                           "\": use \"sim\", \"sim:DEVICE\" or \"lib:PATH\"");
  }
  const std::string_view device = text.substr(kSimulator.size() + 1);
  if (device.empty()) {
    return Fail(error, "no device after \"sim:\"; known devices: " + KnownDevices());
  }
  if (DeviceCaption(device).empty()) return Fail(error, UnknownDeviceMessage(device));
  return InstrumentChoice{std::string(device), ""};
}

std::string SimulatorDescription(const SimulatedInstrument& instrument) {
  const SimulatedInstrument::Options& settings = instrument.options();
  return "sim:" + instrument.DeviceName() + " seed " + std::to_string(settings.seed) + " noise " +
         (settings.noise ? "on" : "off") + " errors " +
         (settings.offsetsAndGainErrors ? "on" : "off");
}

}  // namespace semitest
