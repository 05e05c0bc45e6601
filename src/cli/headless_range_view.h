#pragma once

#include <string>
#include <vector>

#include "link/core/range_application.h"

namespace semitest {

// The range-following controls as a plain record: what the range application
// would show in the windows.
class HeadlessRangeView : public RangeView {
 public:
  std::string ch1Label = "(0 - 500 mA)";
  std::vector<std::string> ch1List;
  std::string ch2Label = "(0 - 12.5 mA)";
  std::string ch2Unit = "mA";
  std::string ch2CurrentText = "0.01";  // the main window's CH2 current box at start
  std::vector<std::string> ch2List;

  void ClearCH1Lists() override { ch1List.clear(); }
  void SetCH1Label(const std::string& label) override { ch1Label = label; }
  void SetCH1List(const std::vector<std::string>& items) override { ch1List = items; }
  void ClearCH2Lists() override { ch2List.clear(); }
  void SetCH2Labels(const std::string& label, const std::string& unit) override {
    ch2Label = label;
    ch2Unit = unit;
  }
  std::string CH2CurrentText() override { return ch2CurrentText; }
  void SetCH2CurrentText(const std::string& text) override { ch2CurrentText = text; }
  void SetCH2List(const std::vector<std::string>& items) override { ch2List = items; }
};

}  // namespace semitest
