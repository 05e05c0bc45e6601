#pragma once

#include <string>
#include <vector>

namespace semitest::items {

// Start-up item lists of the editable combo boxes, shared by the main window
// and the parameter dialogs.
std::vector<std::string> PositiveVoltages();    // 210 items "0.0" .. "10.00"
std::vector<std::string> SignedVoltages();      // 419 items "-10.00 " .. "10.00"
std::vector<std::string> CH1CurrentsAtStart();  // 113 items "1.0" .. "500.0"
std::vector<std::string> CH2CurrentsAtStart();  // 114 items "0.05" .. "12.5"
std::vector<std::string> AutoRangeCurrents();   // 127 items "0.001" .. "12.5", mA
std::vector<std::string> Points();              // 15 items "2" .. "250"
std::vector<std::string> WaitSeconds();         // 37 items "0.5" .. "3600"
std::vector<std::string> WaitCounts();          // 73 items 1000 .. 100000

}  // namespace semitest::items
