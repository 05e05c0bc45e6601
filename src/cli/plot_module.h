#pragma once

#include <string>

#include "cli/plot_output.h"

namespace semitest {

// The drawing module's file: the one the SEMITEST_CLI_PLOT_MODULE variable
// names, else the one beside the running executable.
std::string PlotModulePath();

// Loads the drawing module (and with it Qt) and returns its drawer; an empty
// drawer with the reason in *error when the module is missing or is not one.
PlotDrawer LoadPlotModule(std::string* error);

}  // namespace semitest
