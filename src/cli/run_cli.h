#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace semitest {

// Exit statuses of semitest-cli.
enum CliStatus : int {
  kCliFinished = 0,
  kCliStopped = 1,
  kCliUsageError = 2,
  kCliNotANumber = 3,
  kCliPortNotOpened = 4,
  kCliListingNotWritten = 5,
};

struct CliHooks {
  // The "! Generate at " text; the local date and time when empty.
  std::function<std::string()> generatedAt;
};

// The whole runner: `args` without the program name; the listing (without -o)
// and --help go to `out`, messages and errors to `err`. Returns the exit status.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const CliHooks& hooks = {});
int RunCli(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace semitest
