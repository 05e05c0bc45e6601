#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "plot/core/listing_reader.h"

namespace semitest::testing {

// The listing lines of a headless run on the simulator (standard output,
// virtual time, nothing recorded).
inline std::vector<std::string> SimulatedListing(std::vector<std::string> args) {
  args.insert(args.end(), {"--virtual-time", "--no-history"});
  std::ostringstream out, err;
  CliHooks hooks;
  hooks.generatedAt = [] { return std::string("2026/12/13  09:00:00"); };
  if (RunCli(args, out, err, hooks) != kCliFinished) return {};
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline PlotModel SimulatedModel(const std::vector<std::string>& args, ListingContext context = {}) {
  return ReadListing(SimulatedListing(args), context).value_or(PlotModel{});
}

}  // namespace semitest::testing
