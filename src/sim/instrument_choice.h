#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace semitest {

// The instrument chosen on a command line. An empty device means: the
// simulated device that matches the selected device type.
struct InstrumentChoice {
  std::string device;
};

// Parses "sim" or "sim:DEVICE". Anything else, or an unknown device, gives
// nullopt with a one-line reason in *error (when error is not null).
std::optional<InstrumentChoice> ParseInstrumentChoice(std::string_view text, std::string* error);

}  // namespace semitest
