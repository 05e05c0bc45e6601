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

  void ClearLists(const SupplyChannel& channel) override { List(channel).clear(); }
  void SetLabels(const SupplyChannel& channel, const std::string& label,
                 const std::string& unit) override {
    if (channel.number == kCH1.number) {
      ch1Label = label;
    } else {
      ch2Label = label;
      ch2Unit = unit;
    }
  }
  std::string CurrentText(const SupplyChannel&) override { return ch2CurrentText; }
  void SetCurrentText(const SupplyChannel&, const std::string& text) override {
    ch2CurrentText = text;
  }
  void SetList(const SupplyChannel& channel, const std::vector<std::string>& items) override {
    List(channel) = items;
  }

 private:
  std::vector<std::string>& List(const SupplyChannel& channel) {
    return channel.number == kCH1.number ? ch1List : ch2List;
  }
};

}  // namespace semitest
