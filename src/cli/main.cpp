#include <iostream>

#include "cli/run_cli.h"
#ifdef SEMITEST_CLI_PLOT
#include "plot/render/plot_export.h"
#endif

int main(int argc, char** argv) {
#ifdef SEMITEST_CLI_PLOT
  // Qt is loaded with the program but started only when --plot asks for a picture.
  const semitest::PlotDrawer draw = [](const std::vector<std::string>& lines,
                                       const semitest::ListingContext& context,
                                       const std::string& format, int width, int height,
                                       std::string* picture, std::string* error) {
    const std::optional<semitest::PlotFormat> known =
        semitest::PlotFormatOf(QString::fromStdString("picture." + format));
    if (!known) {
      *error = "no picture format " + format;
      return false;
    }
    return semitest::DrawPlotPicture(lines, context, *known,
                                     width > 0 ? width : semitest::kPlotWidth,
                                     height > 0 ? height : semitest::kPlotHeight, picture, error);
  };
  return semitest::RunCli(argc, argv, std::cout, std::cerr, draw);
#else
  return semitest::RunCli(argc, argv, std::cout, std::cerr);
#endif
}
