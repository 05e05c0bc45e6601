#include "cli/analyse_command.h"

#include <charconv>
#include <cmath>

#include "analysis/core/extraction.h"
#include "analysis/core/extraction_json.h"
#include "app/core/box_quantities.h"
#include "app/core/command_line.h"
#include "app/core/measure_options.h"
#include "cli/cli_help.h"
#include "data/core/listing_file.h"
#include "plot/core/bounded_file_read.h"
#include "plot/core/listing_reader.h"

namespace semitest {

namespace {

// A saved listing is a few hundred kilobytes; anything past this is not one.
constexpr std::size_t kListingBytesLimit = std::size_t{32} << 20;

struct AnalyseOptions {
  std::string listing;
  bool help = false;
  bool json = false;
  analysis::ExtractionPoints at;
  ListingContext ranges;
};

constexpr const char* kOperatingPoints =
    "If=AMPS (the current of Vf), Vce=VOLTS, Ic=AMPS (hFE and go), Vds=VOLTS or Vgs=VOLTS "
    "(the transfer curve and gm)";

// "--at If=0.002": an operating point in volts or amperes.
void ApplyOperatingPoint(const std::string& assignment, analysis::ExtractionPoints& at) {
  const std::size_t equals = assignment.find('=');
  const std::string name = assignment.substr(0, equals);
  std::optional<double>* const slot = name == "Vce"   ? &at.collectorVolts
                                      : name == "Ic"  ? &at.collectorAmps
                                      : name == "Vds" ? &at.drainVolts
                                      : name == "Vgs" ? &at.gateVolts
                                                      : nullptr;
  if (equals == std::string::npos || (name != "If" && !slot))
    throw UsageError(std::string("--at needs ") + kOperatingPoints + ", not '" + assignment + "'");
  const std::string text = assignment.substr(equals + 1);
  double value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() ||
      !std::isfinite(value))
    throw UsageError("--at " + name + ": needs a number, not '" + text + "'");
  if (slot) {
    *slot = value;
    return;
  }
  if (!(value > 0))
    throw UsageError("--at If: needs a current above 0 in amperes, not '" + text + "'");
  at.forwardAmps = value;
}

// The listings whose current (or base current) is in the unit of a CH2
// range they do not name.
bool NeedsCH2Range(ListingKind kind) {
  return kind == ListingKind::Transistor || kind == ListingKind::SmallFet;
}

AnalyseOptions ParseAnalyseOptions(const std::vector<std::string>& args) {
  AnalyseOptions options;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--json") {
      options.json = true;
    } else if (arg == "--at" || arg.starts_with("--at=")) {
      if (arg == "--at" && i + 1 == args.size()) throw UsageError("--at needs NAME=VALUE");
      ApplyOperatingPoint(arg == "--at" ? args[++i] : arg.substr(5), options.at);
    } else if (arg == "--ch1-range" || arg == "--ch2-range") {
      if (i + 1 == args.size()) throw UsageError(arg + " needs a range index");
      const bool ch1 = arg == "--ch1-range";
      (ch1 ? options.ranges.ch1Range : options.ranges.ch2Range) =
          ch1 ? ParseCH1RangeOption(arg, args[++i]) : ParseCH2RangeOption(arg, args[++i]);
    } else if (arg.size() > 1 && arg.front() == '-') {
      throw UsageError("unknown option " + arg + " for analyse");
    } else if (options.listing.empty()) {
      options.listing = arg;
    } else {
      throw UsageError("unexpected argument '" + arg + "'");
    }
  }
  if (options.listing.empty() && !options.help) throw UsageError("analyse needs a LISTING file");
  return options;
}

}  // namespace

bool IsAnalyseCommand(const std::vector<std::string>& args) {
  return !args.empty() && args.front() == "analyse";
}

int RunAnalyseCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const AnalyseOptions options = ParseAnalyseOptions(args);
  if (options.help) {
    out << CliHelpText();
    return kCliFinished;
  }
  std::string reason;
  const std::optional<std::string> bytes =
      ReadRegularFile(options.listing, kListingBytesLimit, &reason);
  if (!bytes) {
    err << "semitest-cli: analyse: cannot read " << options.listing << ": " << reason << '\n';
    return kCliFailed;
  }
  const std::optional<std::vector<std::string>> lines = DecodeListing(*bytes);
  const std::optional<PlotModel> model = lines ? ReadListing(*lines, options.ranges) : std::nullopt;
  if (!model) {
    err << "semitest-cli: analyse: " << options.listing << " is not a measurement listing\n";
    return kCliFailed;
  }
  if (NeedsCH2Range(model->kind) && !options.ranges.ch2Range) {
    err << "semitest-cli: analyse: a " << ListingKindName(model->kind)
        << " listing does not state its "
        << (model->kind == ListingKind::Transistor ? "base" : "drain")
        << " current's unit: give --ch2-range N, the CH2 range it was measured on\n";
    return kCliUsageError;
  }
  const std::optional<analysis::Extraction> extraction = analysis::Extract(*model, options.at);
  if (!extraction) {
    err << "semitest-cli: analyse: parameters of " << ListingKindName(model->kind)
        << " listings are not extracted\n";
    return kCliNotAnalysed;
  }
  out << (options.json ? analysis::ExtractionJson(*extraction)
                       : analysis::ExtractionText(*extraction));
  return kCliFinished;
}

}  // namespace semitest
