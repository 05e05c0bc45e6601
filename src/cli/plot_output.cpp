#include "cli/plot_output.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "data/core/listing_file.h"
#include "plot/core/listing_reader.h"
#include "plot/core/plot_csv.h"

namespace semitest {
namespace {

std::string LowerExtension(const std::string& fileName) {
  std::string extension = std::filesystem::path(fileName).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

bool FolderExists(const std::string& fileName) {
  const std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
  std::error_code error;
  return folder.empty() || std::filesystem::is_directory(folder, error);
}

bool SameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (fs::equivalent(a, b, error)) return true;
  const fs::path canonicalA = fs::weakly_canonical(fs::absolute(a, error), error);
  const fs::path canonicalB = fs::weakly_canonical(fs::absolute(b, error), error);
  return !error && canonicalA == canonicalB;
}

}  // namespace

std::optional<std::string> PlotOptionsProblem(const std::string& plotFile,
                                              const std::string& csvFile,
                                              const std::vector<std::string>& otherFiles,
                                              bool canPlot) {
  if (!plotFile.empty()) {
    if (!canPlot) return "--plot: this build of semitest-cli draws no pictures (built without Qt)";
    const std::string extension = LowerExtension(plotFile);
    if (extension != ".png" && extension != ".svg" && extension != ".pdf")
      return "--plot: name a .png, .svg or .pdf file, not " + plotFile;
    if (!FolderExists(plotFile)) return "--plot: the folder of " + plotFile + " does not exist";
  }
  if (!csvFile.empty() && !FolderExists(csvFile))
    return "--csv: the folder of " + csvFile + " does not exist";
  std::vector<std::pair<std::string, std::string>> named;
  if (!plotFile.empty()) named.emplace_back("--plot", plotFile);
  if (!csvFile.empty()) named.emplace_back("--csv", csvFile);
  for (std::size_t i = 0; i < named.size(); ++i) {
    for (std::size_t j = i + 1; j < named.size(); ++j) {
      if (SameFile(named[i].second, named[j].second))
        return named[i].first + " and " + named[j].first + " name the same file, " +
               named[i].second;
    }
    for (const std::string& other : otherFiles) {
      if (!other.empty() && SameFile(named[i].second, other))
        return named[i].first + " names a file the run writes already, " + other;
    }
  }
  return std::nullopt;
}

bool WritePlotOutputs(const std::vector<std::string>& listing, const ListingContext& context,
                      const std::string& plotFile, const std::string& csvFile,
                      const PlotWriter& writePlot, std::ostream& err) {
  bool written = true;
  if (!csvFile.empty()) {
    ListingReader reader(context);
    for (const std::string& line : listing) reader.Feed(line);
    std::string reason;
    if (!WriteFileAtomically(csvFile, PlotCsv(reader.Model(), context), &reason)) {
      err << "semitest-cli: could not write the CSV: " << reason << '\n';
      written = false;
    }
  }
  if (!plotFile.empty()) {
    std::string reason = "no drawing library";
    if (!writePlot || !writePlot(listing, context, plotFile, &reason)) {
      err << "semitest-cli: could not write the plot: " << reason << '\n';
      written = false;
    }
  }
  return written;
}

}  // namespace semitest
