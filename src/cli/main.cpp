#include <iostream>

#include "cli/run_cli.h"
#ifdef SEMITEST_CLI_PLOT
#include "plot/render/plot_export.h"
#endif

int main(int argc, char** argv) {
#ifdef SEMITEST_CLI_PLOT
  // Qt is loaded with the program but started only when --plot asks for a picture.
  return semitest::RunCli(argc, argv, std::cout, std::cerr, &semitest::WritePlotFile);
#else
  return semitest::RunCli(argc, argv, std::cout, std::cerr);
#endif
}
