#pragma once

#include <ostream>

#include "cli/cli_options.h"
#include "cli/run_cli.h"

namespace semitest {

// semitest-cli selfcheck: program start, Port Open, the range selection,
// Check Offset answered from the options, then Exit. The data window's text
// (the listing) goes to -o or `out`; questions and messages to `err`. Exit
// status: 0 no phase stopped, 1 a STOP ended a phase, 4 the port would not
// open, 5 the trace or the listing could not be written. Throws UsageError.
int RunSelfCheckCommand(const CliOptions& options, std::ostream& out, std::ostream& err,
                        const CliHooks& hooks);

}  // namespace semitest
