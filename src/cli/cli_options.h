#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace semitest {

inline constexpr const char kCliUsage[] =
    "usage: semitest-cli measure KIND [--set NAME=TEXT]... [--ch1-range N] [--ch2-range N]\n"
    "                    [--instrument sim[:DEVICE]] [--port COM1] [--wait-time N]\n"
    "                    [--virtual-time] [--stop-at-wait N] [--trace FILE] [-o FILE]\n"
    "                    [--plot FILE] [--csv FILE]\n"
    "       semitest-cli --help\n"
    "\n"
    "Runs one automatic measurement headless: program start, Port Open, the range\n"
    "selection, START Measure for KIND, then Exit.\n"
    "\n"
    "KIND: diode-ch2, diode-autorange, diode-ch1, transistor, power-fet, small-fet\n"
    "  --set NAME=TEXT      text of a box of KIND's parameter dialog, by control name\n"
    "  --ch1-range N        CH1 range index 0-15 (0 = 500 mA), default 0\n"
    "  --ch2-range N        CH2 range index 0-7 (0 = 12.5 mA), default 0\n"
    "  --instrument WHICH   sim, or sim:DEVICE; default: the simulator with the device\n"
    "                       KIND measures\n"
    "  --port NAME          serial port for Port Open, default COM1\n"
    "  --wait-time N        RS232C wait counter, as the wait-time dialog sets it\n"
    "  --virtual-time       waits advance a simulated clock instead of sleeping\n"
    "  --stop-at-wait N     a STOP request arrives during the N-th wait (from 1)\n"
    "  --trace FILE         write every controller call to FILE\n"
    "  -o FILE              write the listing to FILE as the data window saves it\n"
    "                       (CP932, CR LF); without it the listing goes to standard\n"
    "                       output (UTF-8, LF)\n"
    "  --plot FILE          draw the curves into FILE: .png, .svg or .pdf (offscreen,\n"
    "                       no display needed)\n"
    "  --csv FILE           write the measured points to FILE as CSV (UTF-8)\n"
    "\n"
    "Message-box texts go to standard error as lines \"message: TEXT\".\n"
    "Exit status: 0 finished; 1 stopped on request; 2 usage error; 3 a parameter\n"
    "text that is not a number; 4 the port would not open; 5 the run failed\n"
    "otherwise, e.g. the trace or the listing could not be written (the listing\n"
    "then goes to standard output). Ctrl-C, SIGTERM or a hang-up during a run\n"
    "requests a STOP.\n";

struct CliOptions {
  bool help = false;
  std::string kind;
  std::vector<std::pair<std::string, std::string>> sets;  // in command-line order
  int ch1Range = 0;
  int ch2Range = 0;
  std::string instrument;  // empty: the simulator with the kind's device
  std::string port = "COM1";
  std::optional<std::string> waitTime;  // an integer text
  bool virtualTime = false;
  int stopAtWait = 0;  // 0: no STOP request
  std::string traceFile;
  std::string outputFile;
  std::string plotFile;  // --plot: a picture of the curves
  std::string csvFile;   // --csv: the points as CSV
};

// The arguments after the program name. "--name value" and "--name=value" are
// both accepted. Throws UsageError (app/core/app_options.h).
CliOptions ParseCliOptions(const std::vector<std::string>& args);

}  // namespace semitest
