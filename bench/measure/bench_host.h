#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "measure/core/sweep_host.h"

namespace semitest::bench {

// The cheapest host a sweep can have that still keeps its listing, as the
// data window does.
class ListingHost : public SweepHost {
 public:
  std::vector<std::string> lines;
  std::string start = "0", end = "1", limit = "10", points = "2048", wait = "0.2";

  std::string ParameterText(std::string_view name) override {
    if (name == "SDStartComboBox") return start;
    if (name == "SDEndComboBox") return end;
    if (name == "MaxIComboBox") return limit;
    if (name == "MptsComboBox") return points;
    return wait;
  }
  void ShowDataWindow() override {}
  void ClearListing() override { lines.clear(); }
  void AppendLine(const std::string& line) override { lines.push_back(line); }
  void SetProgressMaximum(int) override {}
  void SetProgressPosition(int) override {}
  void ShowMessage(const std::string&) override {}
  void ShowReading(const VIReading&, const std::string&) override {}
  void SetCH1CheckBox(bool) override {}
  void SetCH2CheckBox(bool) override {}
  void ProcessEvents() override {}
  std::string GeneratedAtText() override { return "2024/05/01  12:00:00"; }
};

}  // namespace semitest::bench
