#include "cli/plot_output.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "cli/output_files.h"
#include "plot/core/listing_reader.h"
#include "plot/core/plot_csv.h"

namespace semitest {
namespace {

// "png", "svg", "pdf" or another lower-case extension; PNG on standard output.
std::string PictureFormat(const std::string& fileName) {
  if (fileName == kStandardOutputName) return "png";
  std::string extension = std::filesystem::path(fileName).extension().string();
  if (!extension.empty()) extension.erase(0, 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

}  // namespace

bool WriteRunOutput(const std::string& what, const std::string& file, const std::string& bytes,
                    std::ostream& out, bool standardOutputTaken, std::ostream& err) {
  std::string reason;
  if (file == kStandardOutputName && standardOutputTaken) {
    reason = "standard output holds the listing instead";
  } else if (WriteOutputFile(file, bytes, out, &reason)) {
    return true;
  }
  err << "semitest-cli: could not write the " << what << ": " << reason << '\n';
  return false;
}

std::optional<std::string> PlotOptionsProblem(const CliOptions& options, bool canPlot) {
  if (options.plotWidth != 0 && options.plotFile.empty())
    return std::string("--plot-size: it is the size of --plot's picture; give --plot too");
  if (options.plotFile.empty()) return std::nullopt;
  if (!canPlot) return "--plot: this build of semitest-cli draws no pictures (built without Qt)";
  const std::string format = PictureFormat(options.plotFile);
  if (format != "png" && format != "svg" && format != "pdf")
    return "--plot: name a .png, .svg or .pdf file, not " + options.plotFile;
  return std::nullopt;
}

bool WantsPlotOutputs(const CliOptions& options) {
  return !options.plotFile.empty() || !options.csvFile.empty() || !options.extractFile.empty();
}

bool WritePlotOutputs(const ListingReader& listing, const CliOptions& options,
                      const PlotDrawer& draw, std::ostream& out, bool standardOutputTaken,
                      std::ostream& err) {
  bool written = true;
  if (!options.csvFile.empty()) {
    written = WriteRunOutput("CSV", options.csvFile, PlotCsv(listing.Model(), listing.Context()),
                             out, standardOutputTaken, err) &&
              written;
  }
  if (!options.plotFile.empty()) {
    std::string picture;
    std::string reason = "no drawing library";
    const PlotModel* model = listing.Recognised() ? &listing.Model() : nullptr;
    if (draw && draw(model, PictureFormat(options.plotFile), options.plotWidth, options.plotHeight,
                     &picture, &reason)) {
      written = WriteRunOutput("plot", options.plotFile, picture, out, standardOutputTaken, err) &&
                written;
    } else {
      err << "semitest-cli: could not write the plot: " << reason << '\n';
      written = false;
    }
  }
  return written;
}

}  // namespace semitest
