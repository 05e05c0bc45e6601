#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace semitest {

inline constexpr const char kCliUsage[] =
    "usage: semitest-cli measure KIND [--set NAME=TEXT]... [--ch1-range N] [--ch2-range N]\n"
    "                    [--instrument sim[:DEVICE]] [--sim-errors] [--port COM1]\n"
    "                    [--wait-time N] [--virtual-time] [--stop-at-wait N]\n"
    "                    [--trace FILE] [-o FILE]\n"
    "       semitest-cli selfcheck [--phase1 yes|no] [--phase2 yes|no] [--ch1-range N]\n"
    "                    [--ch2-range N] [--instrument sim[:DEVICE]] [--sim-errors]\n"
    "                    [--port COM1] [--wait-time N] [--virtual-time]\n"
    "                    [--stop-at-wait N] [--trace FILE] [-o FILE]\n"
    "       semitest-cli --help\n"
    "\n"
    "measure runs one automatic measurement headless: program start, Port Open, the\n"
    "range selection, START Measure for KIND, then Exit. selfcheck runs Check Offset\n"
    "instead, answering its two questions (open outputs, outputs to GND) with Yes or\n"
    "Cancel as --phase1 and --phase2 say (default yes); each question goes to\n"
    "standard error as a line \"question: TEXT\", and -o receives the data window's\n"
    "text, the 102 lines of the check's listing.\n"
    "\n"
    "KIND: diode-ch2, diode-autorange, diode-ch1, transistor, power-fet, small-fet\n"
    "  --set NAME=TEXT      text of a box of KIND's parameter dialog, by control name\n"
    "  --ch1-range N        CH1 range index 0-15 (0 = 500 mA), default 0\n"
    "  --ch2-range N        CH2 range index 0-7 (0 = 12.5 mA), default 0\n"
    "  --instrument WHICH   sim, or sim:DEVICE; default: the simulator with the device\n"
    "                       KIND measures (selfcheck: nothing connected in phase 1,\n"
    "                       both outputs shorted to ground in phase 2)\n"
    "  --sim-errors         the simulator's fixed offsets and gain errors on\n"
    "  --port NAME          serial port for Port Open, default COM1\n"
    "  --wait-time N        RS232C wait counter, as the wait-time dialog sets it\n"
    "  --virtual-time       waits advance a simulated clock instead of sleeping\n"
    "  --stop-at-wait N     a STOP request arrives during the N-th wait (from 1)\n"
    "  --phase1, --phase2   yes or no: the answer to the self-check's questions\n"
    "  --trace FILE         write every controller call to FILE\n"
    "  -o FILE              write the listing to FILE as the data window saves it\n"
    "                       (CP932, CR LF); without it the listing goes to standard\n"
    "                       output (UTF-8, LF)\n"
    "\n"
    "Message-box texts go to standard error as lines \"message: TEXT\".\n"
    "Exit status: 0 finished; 1 stopped on request (selfcheck: a STOP ended a\n"
    "phase); 2 usage error; 3 a parameter text that is not a number; 4 the port\n"
    "would not open; 5 the run failed otherwise, e.g. the trace or the listing\n"
    "could not be written (the listing then goes to standard output). Ctrl-C,\n"
    "SIGTERM or a hang-up during a run requests a STOP.\n";

struct CliOptions {
  bool help = false;
  std::string kind;
  std::vector<std::pair<std::string, std::string>> sets;  // in command-line order
  int ch1Range = 0;
  int ch2Range = 0;
  std::string instrument;  // empty: the simulator with the kind's device
  bool simErrors = false;  // the simulator's fixed offsets and gain errors
  std::string port = "COM1";
  std::optional<std::string> waitTime;  // an integer text
  bool virtualTime = false;
  int stopAtWait = 0;  // 0: no STOP request
  std::string traceFile;
  std::string outputFile;
};

// The arguments after the program name. "--name value" and "--name=value" are
// both accepted. Throws UsageError (app/core/app_options.h).
CliOptions ParseCliOptions(const std::vector<std::string>& args);

}  // namespace semitest
