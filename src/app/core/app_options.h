#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/core/command_line.h"
#include "app/core/measure_options.h"
#include "text/core/language.h"

namespace semitest {

inline constexpr const char kAppUsage[] =
    "usage: semitest [--instrument sim[:DEVICE]|lib:PATH] [--start-measure] [--exit-after-run]\n"
    "                [--kind KIND] [--set NAME=TEXT]... [--ch1-range N] [--ch2-range N]\n"
    "                [--virtual-time] [--sim-noise COUNTS] [--sim-seed N] [--screenshot FILE]\n"
    "                [--language ja|en]";

// What --help prints after the usage line.
inline constexpr const char kAppOptionsHelp[] =
    "  --instrument WHICH   sim (the simulated instrument, the default) or sim:DEVICE;\n"
    "                       lib:PATH: the controller library PATH (see the README)\n"
    "  --start-measure      open the port and START Measure once the program is up,\n"
    "                       for runs nobody attends (a left-over listing is not\n"
    "                       offered then: it waits for the next start)\n"
    "  --exit-after-run     with --start-measure: end the program when the run has\n"
    "                       returned (exit status 1 when it was stopped, else 0);\n"
    "                       its listing stays in the recovery file, offered at the\n"
    "                       next start\n"
    "  --kind KIND          choose the Device Type menu's item, by the names of\n"
    "                       semitest-cli measure: diode-ch2 (the default),\n"
    "                       diode-autorange, diode-ch1, transistor, power-fet,\n"
    "                       small-fet\n"
    "  --set NAME=TEXT      put TEXT in box NAME of that device type's parameter\n"
    "                       dialog at start (repeatable; the names as for\n"
    "                       semitest-cli measure)\n"
    "  --ch1-range N        select CH1 range N (0-15) in the Range Setting dialog\n"
    "  --ch2-range N        select CH2 range N (0-7) there; both are applied as SET\n"
    "                       Range applies them (nothing is sent before START)\n"
    "  --virtual-time       the measurements' waits take no real time: a simulated\n"
    "                       clock moves on instead (for benchmarks and checks)\n"
    "  --sim-noise COUNTS   the simulator's readings get noise of this standard\n"
    "                       deviation in ADC counts, drawn afresh for every reading\n"
    "                       (default 0: none)\n"
    "  --sim-seed N         where that noise starts at every START (default 1): one\n"
    "                       seed, one listing\n"
    "  --screenshot FILE    save a picture of the main window to FILE after start-up,\n"
    "                       then quit\n"
    "  --language ja|en     the language of the windows and messages for this run\n"
    "                       (default: the one chosen in the Language menu, else ja)\n"
    "Remembered settings (the dialogs' texts, ranges, device type, port, wait time,\n"
    "window places) are restored at start and kept at exit, except with\n"
    "--start-measure or --screenshot, whose runs depend on the command line only;\n"
    "--kind, --set and the range options apply over them.\n"
    "SIGTERM, SIGHUP or SIGINT end the program without questions: a run or Check Offset\n"
    "stops as on STOP (exit status 1), the outputs go to 0, the port closes, and an\n"
    "unsaved listing stays in its recovery file.\n"
    "Measurements without windows: semitest-cli --help\n";

struct AppOptions {
  std::string instrument = "sim";  // "sim", "sim:DEVICE" or "lib:PATH"
  std::string screenshotFile;      // grab the main window after start, then quit
  bool startMeasure = false;       // Port Open and START Measure after start
  bool exitAfterRun = false;       // with startMeasure: quit when the run has returned
  // The start-up settings of the windows.
  std::string kind = kMeasureKindNames[0];  // the Device Type menu's item
  std::vector<BoxSetting> sets;             // its dialog's boxes, in command-line order
  int ch1Range = 0;
  int ch2Range = 0;
  // Which of the start-up settings above the command line gave.
  bool kindGiven = false;
  bool ch1RangeGiven = false;
  bool ch2RangeGiven = false;
  bool virtualTime = false;  // the waits run on a simulated clock
  double simNoise = 0;       // the simulator's reading noise in counts
  uint32_t simSeed = 1;      // where that noise starts

  bool help = false;
  std::optional<Language> language;  // --language; else the remembered choice
};

// The program's arguments, without the program name. "--name value" and
// "--name=value" are both accepted. Throws UsageError, also for a --set name
// the chosen kind's dialog does not have.
AppOptions ParseAppOptions(const std::vector<std::string>& args);

}  // namespace semitest
