#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/run_cli.h"

namespace semitest {

struct SelfCheckOptions {
  bool help = false;
  bool phase1 = true;  // the answers to the two questions: Yes, or Cancel
  bool phase2 = true;
  int ch1Range = 0;
  int ch2Range = 0;
  std::string instrument;  // empty: the simulator, wired as the questions ask
  bool simErrors = false;
  std::string port = "COM1";
  std::optional<std::string> waitTime;  // an integer text
  bool virtualTime = false;
  int stopAtWait = 0;  // 0: no STOP request
  std::string traceFile;
  std::string outputFile;
};

// Whether the first word of the command line that is not an option or an
// option's value is "selfcheck".
bool IsSelfCheckCommand(const std::vector<std::string>& args);

// The arguments after the program name, "selfcheck" among them. Throws
// UsageError (app/core/app_options.h).
SelfCheckOptions ParseSelfCheckOptions(const std::vector<std::string>& args);

// semitest-cli selfcheck: program start, Port Open, the range selection,
// Check Offset answered from the options, then Exit. The data window's text
// (the listing) goes to -o or `out`; questions and messages to `err`. Exit
// status: 0 no phase stopped, 1 a STOP ended a phase, 2 usage, 4 the port
// would not open, 5 the trace or the listing could not be written.
int RunSelfCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                        const CliHooks& hooks);

}  // namespace semitest
