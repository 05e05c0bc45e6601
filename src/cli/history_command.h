#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/run_cli.h"

namespace semitest {

// Whether the command line is a `history` command: its first argument.
bool IsHistoryCommand(const std::vector<std::string>& args);

// `semitest-cli history list|show|export|delete ...`: `args` without the
// program name. Returns the exit status; throws UsageError.
int RunHistoryCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      const CliHooks& hooks);

}  // namespace semitest
