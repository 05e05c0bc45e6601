#pragma once

#include <string>
#include <vector>

#include "app/core/command_line.h"

namespace semitest {

inline constexpr const char kAppUsage[] =
    "usage: semitest [--instrument sim[:DEVICE]] [--screenshot FILE]";

// What --help prints after the usage line.
inline constexpr const char kAppOptionsHelp[] =
    "  --instrument WHICH   sim (the simulated instrument, the default) or sim:DEVICE\n"
    "  --screenshot FILE    save a picture of the main window to FILE after start-up,\n"
    "                       then quit\n"
    "Measurements without windows: semitest-cli --help\n";

struct AppOptions {
  std::string instrument = "sim";  // "sim" or "sim:DEVICE"
  std::string screenshotFile;      // grab the main window after start, then quit
  bool help = false;
};

// The program's arguments, without the program name. "--name value" and
// "--name=value" are both accepted. Throws UsageError.
AppOptions ParseAppOptions(const std::vector<std::string>& args);

}  // namespace semitest
