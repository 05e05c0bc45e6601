#pragma once

#include <string>

namespace semitest {

// The usage: the command line, KIND's names, every option, the exit statuses.
std::string CliUsageText();

// The full --help text: the usage, then the parameter boxes each available
// KIND takes with --set (with their start-up texts) and the simulated devices
// --instrument sim:DEVICE knows, both read from the code that uses them.
std::string CliHelpText();

}  // namespace semitest
