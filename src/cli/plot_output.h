#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "cli/cli_options.h"
#include "plot/core/plot_model.h"

namespace semitest {

class ListingReader;

// Draws a listing's curves as the graph window does and makes the picture:
// `model` is nullptr for a listing that is not one of the six, `format` is
// "png", "svg" or "pdf", the size in pixels (points for PDF), 0 for the
// default. false with a reason. The runner loads one (the drawing module)
// only for --plot.
using PlotDrawer = std::function<bool(const PlotModel* model, const std::string& format, int width,
                                      int height, std::string* picture, std::string* error)>;

// Loads a PlotDrawer: an empty one with the reason in *error when it cannot.
using PlotDrawerLoader = std::function<PlotDrawer(std::string* error)>;

// What is wrong with --plot and --plot-size before a run: a picture format
// other than .png, .svg, .pdf (standard output takes PNG), a build that draws
// no pictures, a size without a picture. nullopt when nothing is.
std::optional<std::string> PlotOptionsProblem(const CliOptions& options, bool canPlot);

// Writes one of the outputs made from a run's listing at its end ("CSV",
// "plot", ...) to `file` ("-": `out`, unless `standardOutputTaken`); a
// failure is reported on `err` and gives false.
bool WriteRunOutput(const std::string& what, const std::string& file, const std::string& bytes,
                    std::ostream& out, bool standardOutputTaken, std::ostream& err);

// Whether the run needs its curves: --plot, --csv or --extract.
bool WantsPlotOutputs(const CliOptions& options);

// Writes the CSV (--csv) and the picture (--plot) of a run's listing, read
// by `listing` as it was measured; each failure is reported on `err`. One
// meant for standard output is left out when the listing had to go there
// (`standardOutputTaken`). Returns false when either was not written.
bool WritePlotOutputs(const ListingReader& listing, const CliOptions& options,
                      const PlotDrawer& draw, std::ostream& out, bool standardOutputTaken,
                      std::ostream& err);

}  // namespace semitest
