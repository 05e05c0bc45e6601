#pragma once

#include <ctime>
#include <string>

namespace semitest {

// The "! Generate at " text of the runner: the date as yyyy/MM/dd, two blanks,
// the time as H:mm:ss, the short date and long time of a Japanese system,
// e.g. "2026/12/12  8:05:09".
std::string GeneratedAtText(const std::tm& localTime);

// The same for the local time now.
std::string LocalGeneratedAtText();

}  // namespace semitest
