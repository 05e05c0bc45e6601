#pragma once

#include <string>
#include <vector>

#include "app/core/command_line.h"

namespace semitest {

inline constexpr const char kAppUsage[] =
    "usage: semitest [--instrument sim[:DEVICE]|lib:PATH] [--start-measure] [--screenshot FILE]";

// What --help prints after the usage line.
inline constexpr const char kAppOptionsHelp[] =
    "  --instrument WHICH   sim (the simulated instrument, the default) or sim:DEVICE;\n"
    "                       lib:PATH: the controller library PATH (see the README)\n"
    "  --start-measure      open the port and START Measure once the program is up,\n"
    "                       for runs nobody attends (a left-over listing is not\n"
    "                       offered then: it waits for the next start)\n"
    "  --screenshot FILE    save a picture of the main window to FILE after start-up,\n"
    "                       then quit\n"
    "SIGTERM, SIGHUP or SIGINT end the program without questions: a run or Check Offset\n"
    "stops as on STOP (exit status 1), the outputs go to 0, the port closes, and an\n"
    "unsaved listing stays in its recovery file.\n"
    "Measurements without windows: semitest-cli --help\n";

struct AppOptions {
  std::string instrument = "sim";  // "sim", "sim:DEVICE" or "lib:PATH"
  std::string screenshotFile;      // grab the main window after start, then quit
  bool startMeasure = false;       // Port Open and START Measure after start
  bool help = false;
};

// The program's arguments, without the program name. "--name value" and
// "--name=value" are both accepted. Throws UsageError.
AppOptions ParseAppOptions(const std::vector<std::string>& args);

}  // namespace semitest
