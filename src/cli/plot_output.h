#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "plot/core/plot_model.h"

namespace semitest {

// Draws a listing and writes the picture (PNG, SVG or PDF by the extension);
// false with a reason. The runner is given one only where the Qt drawing
// library is linked, and calls it only for --plot.
using PlotWriter =
    std::function<bool(const std::vector<std::string>& lines, const ListingContext& context,
                       const std::string& fileName, std::string* error)>;

// What is wrong with --plot FILE or --csv FILE before a run: a picture
// format other than .png, .svg, .pdf, a missing folder, a file named twice.
// nullopt when nothing is.
std::optional<std::string> PlotOptionsProblem(const std::string& plotFile,
                                              const std::string& csvFile,
                                              const std::vector<std::string>& otherFiles,
                                              bool canPlot);

// Writes the CSV (--csv) and the picture (--plot) of a run's listing; each
// failure is reported on `err`. Returns false when either was not written.
bool WritePlotOutputs(const std::vector<std::string>& listing, const ListingContext& context,
                      const std::string& plotFile, const std::string& csvFile,
                      const PlotWriter& writePlot, std::ostream& err);

}  // namespace semitest
