#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "plot/core/plot_model.h"

namespace semitest {

// Draws a listing as the graph window does and makes the picture: `format`
// is "png", "svg" or "pdf", the size in pixels (points for PDF), 0 for the
// default. false with a reason. The runner is given one only where the Qt
// drawing library is linked, and calls it only for --plot.
using PlotDrawer = std::function<bool(
    const std::vector<std::string>& lines, const ListingContext& context, const std::string& format,
    int width, int height, std::string* picture, std::string* error)>;

// What is wrong with --plot and --plot-size before a run: a picture format
// other than .png, .svg, .pdf (standard output takes PNG), a build that draws
// no pictures, a size without a picture. nullopt when nothing is.
std::optional<std::string> PlotOptionsProblem(const CliOptions& options, bool canPlot);

// Writes the CSV (--csv) and the picture (--plot) of a run's listing; each
// failure is reported on `err`. One meant for standard output is left out
// when the listing had to go there (`standardOutputTaken`). Returns false
// when either was not written.
bool WritePlotOutputs(const std::vector<std::string>& listing, const ListingContext& context,
                      const CliOptions& options, const PlotDrawer& draw, std::ostream& out,
                      bool standardOutputTaken, std::ostream& err);

}  // namespace semitest
