#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "cli/cli_options.h"
#include "plot/core/plot_model.h"

namespace semitest {

class ListingReader;

// What is wrong with --extract for a run of `kind` before it starts: a kind
// whose parameters are not extracted yet. nullopt when nothing is.
std::optional<std::string> ExtractOptionProblem(const CliOptions& options, ListingKind kind);

// Writes the parameters extracted from the run's listing (--extract) as JSON;
// false, with the reason on `err`, when they could not be written.
bool WriteExtraction(const ListingReader& listing, const CliOptions& options, std::ostream& out,
                     bool standardOutputTaken, std::ostream& err);

}  // namespace semitest
