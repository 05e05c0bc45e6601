#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/run_cli.h"

namespace semitest {

// Whether the command line is an `analyse` command: its first argument.
bool IsAnalyseCommand(const std::vector<std::string>& args);

// `semitest-cli analyse LISTING [--json] [--at NAME=VALUE]...`: the device's
// parameters from a saved listing. Returns the exit status (kCliNotAnalysed
// for a kind whose parameters are not extracted yet); throws UsageError.
int RunAnalyseCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace semitest
