#include "cli/extract_output.h"

#include "analysis/core/extraction.h"
#include "analysis/core/extraction_json.h"
#include "cli/plot_output.h"
#include "plot/core/listing_reader.h"

namespace semitest {

std::optional<std::string> ExtractOptionProblem(const CliOptions& options, ListingKind kind) {
  if (options.extractFile.empty() || analysis::CanExtract(kind)) return std::nullopt;
  return std::string("--extract: parameters of ") + ListingKindName(kind) +
         " runs are not extracted";
}

bool WriteExtraction(const ListingReader& listing, const CliOptions& options, std::ostream& out,
                     bool standardOutputTaken, std::ostream& err) {
  if (options.extractFile.empty()) return true;
  const std::optional<analysis::Extraction> extraction =
      listing.Recognised() ? analysis::Extract(listing.Model()) : std::nullopt;
  if (!extraction) {
    err << "semitest-cli: could not write the parameters: the listing holds no curve\n";
    return false;
  }
  return WriteRunOutput("parameters", options.extractFile, analysis::ExtractionJson(*extraction),
                        out, standardOutputTaken, err);
}

}  // namespace semitest
