#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "immediate_controller.h"
#include "link/core/controller.h"
#include "measure/core/parameter_dialogs.h"
#include "measure/core/sweep_host.h"
#include "measure/core/sweep_options.h"

namespace semitest::bench {

// The diode dialogs' texts for a long run.
inline ParameterTextMap DiodeRunParameters(const std::string& points = "2048") {
  return ParameterTextMap({{std::string(diode_box::kStart), "0"},
                           {std::string(diode_box::kEnd), "1"},
                           {std::string(diode_box::kMaxCurrent), "10"},
                           {std::string(diode_box::kPoints), points},
                           {std::string(diode_box::kWait), "0.2"}});
}

// The cheapest host a sweep can have that still keeps its listing, as the
// data window does.
class ListingHost : public AllSweepRoles {
 public:
  std::vector<std::string> lines;
  void ShowDataWindow() override {}
  void ClearListing() override { lines.clear(); }
  void AppendLine(const std::string& line) override { lines.push_back(line); }
  void SetProgressMaximum(int) override {}
  void SetProgressPosition(int) override {}
  void ShowMessage(const std::string&) override {}
  void ShowReading(const VIReading&, const std::string&) override {}
  void SetPolarityCheckBox(const SupplyChannel&, bool) override {}
  int CH1RangeSelection() override { return 0; }
  void SelectCH2Range(int) override {}
  void SetCH2Label(const std::string&) override {}
  void SetWaitMessageCounter(const std::string&) override {}
  void SetWaitMessageVisible(bool) override {}
  void ProcessEvents() override {}
  std::string GeneratedAtText() override { return "2024/05/01  12:00:00"; }
};

// One sweep option on by itself, for the per-option figures: 0 none, 1 a
// power limit and 2 a stop current that never trip (100 W, 100 A), 3 average
// 4, 4 log steps (1000 per decade), 5 double sweep.
inline SweepOptions SweepOptionOf(int index) {
  SweepOptions options;
  switch (index) {
    case 1:
      options.powerLimitWatts = 100;
      break;
    case 2:
      options.stopCurrentAmps = 100;
      break;
    case 3:
      options.readingsPerPoint = 4;
      break;
    case 4:
      options.logStepsPerDecade = 1000;
      break;
    case 5:
      options.doubleSweep = true;
      break;
    default:
      break;
  }
  return options;
}

// The data lines of a listing: those that start with a number.
inline std::size_t DataLineCount(const std::vector<std::string>& lines) {
  std::size_t points = 0;
  for (const std::string& line : lines)
    points +=
        !line.empty() && (line.front() == '-' || (line.front() >= '0' && line.front() <= '9'));
  return points;
}

}  // namespace semitest::bench
