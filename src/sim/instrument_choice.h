#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace semitest {

class SimulatedInstrument;

// The instrument chosen on a command line: the simulator, or a controller
// library when `library` is not empty. An empty device means: the simulated
// device that matches the selected device type.
struct InstrumentChoice {
  std::string device;
  std::string library;  // the PATH of "lib:PATH"
};

// Parses "sim", "sim:DEVICE" or "lib:PATH". Anything else, an unknown device
// or an empty path gives nullopt with a one-line reason in *error (when error
// is not null). Whether the library loads is found out when it is loaded.
std::optional<InstrumentChoice> ParseInstrumentChoice(std::string_view text, std::string* error);

// "sim:DEVICE seed S noise on|off errors on|off", then " reading-noise N"
// when its readings have noise: what a run recorded in the history was
// measured with.
std::string SimulatorDescription(const SimulatedInstrument& instrument);

// The reading noise of a simulator SimulatorDescription described: its
// counts (0 when it had none) and seed; nullopt for any other instrument.
struct ReadingNoise {
  double counts = 0;
  uint32_t seed = 1;
};
std::optional<ReadingNoise> ReadingNoiseOf(std::string_view description);

}  // namespace semitest
