#include <iostream>

#include "cli/run_cli.h"
#ifdef SEMITEST_CLI_PLOT
#include "cli/plot_module.h"
#endif

int main(int argc, char** argv) {
#ifdef SEMITEST_CLI_PLOT
  // Qt comes with the drawing module, loaded only when --plot asks for a picture.
  return semitest::RunCli(argc, argv, std::cout, std::cerr, semitest::LoadPlotModule);
#else
  return semitest::RunCli(argc, argv, std::cout, std::cerr);
#endif
}
