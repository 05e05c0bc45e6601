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

// The transistor dialog's NPN preset with 30 collector points, on the
// simulated `device`, and the ranges it selects (CH1 15, CH2 4).
inline std::vector<std::string> NpnFamilyArgs(const std::string& device) {
  return {"measure",      "transistor",
          "--instrument", "sim:" + device,
          "--set",        "CStartComboBox=0.5",
          "--set",        "CEndComboBox=3.0",
          "--set",        "MaxIComboBox=20.0",
          "--set",        "CMptsComboBox=30",
          "--set",        "BStartComboBox=20",
          "--set",        "BEndComboBox=100",
          "--set",        "MaxVComboBox=1.0",
          "--set",        "BMptsComboBox=5",
          "--ch1-range",  "15",
          "--ch2-range",  "4"};
}

// A FET dialog's N-ch FET preset (or its P-ch one) and the ranges it selects
// (CH1 15, CH2 0).
inline std::vector<std::string> FetFamilyArgs(const std::string& kind, bool pChannel) {
  const std::string sign = pChannel ? "" : "-";
  const std::string drainSign = pChannel ? "-" : "";
  return {"measure",     kind,
          "--set",       "GStartComboBox=" + sign + "2.5",
          "--set",       "GEndComboBox=" + sign + "0.0",
          "--set",       "GMptsComboBox=6",
          "--set",       "DStartComboBox=" + drainSign + "0.5",
          "--set",       "DEndComboBox=" + drainSign + "3.0",
          "--set",       "DMptsComboBox=6",
          "--ch1-range", "15",
          "--ch2-range", "0"};
}

}  // namespace semitest::testing
