#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/plot_output.h"

namespace semitest {

// Exit statuses of semitest-cli.
enum CliStatus : int {
  kCliFinished = 0,
  kCliStopped = 1,
  kCliUsageError = 2,
  kCliNotANumber = 3,
  kCliPortNotOpened = 4,
  kCliFailed = 5,       // e.g. the listing could not be written (it then goes to `out`)
  kCliNoSuchRun = 6,    // history show/export/delete: no run with that ID
  kCliNotAnalysed = 7,  // analyse: the listing's kind has no extraction yet
};

struct CliHooks {
  // The "! Generate at " text; the local date and time when empty.
  std::function<std::string()> generatedAt;
  // Asked on every event-processing pass of a wait; true turns into a STOP.
  std::function<bool()> interruptRequested;
  // Redraw a progress line on `err` (standard error is a terminal).
  bool progressLine = false;
  // Draws --plot pictures; without it (and without loadPlotDrawer) --plot is
  // refused.
  PlotDrawer drawPlot;
  // Loads the drawer when --plot asks for a picture, before the run: an empty
  // drawer with the reason when it cannot.
  PlotDrawerLoader loadPlotDrawer;
};

// The drawer for --plot FILE: none without one; loaded when the hooks have
// only a loader. Throws UsageError when it cannot be loaded.
PlotDrawer PlotDrawerFor(const std::string& plotFile, const CliHooks& hooks);

// The whole runner: `args` without the program name; the listing (without -o,
// line by line as it is measured), --help and --version go to `out`, messages
// and errors to `err`. Returns the exit status.
// The argc/argv form is the program's: Ctrl-C there requests a STOP.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const CliHooks& hooks = {});
int RunCli(int argc, char** argv, std::ostream& out, std::ostream& err,
           PlotDrawerLoader loadPlotDrawer = nullptr);

}  // namespace semitest
