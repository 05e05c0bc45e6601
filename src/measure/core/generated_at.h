#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace semitest {

// The strftime format of the "! Generate at " text: the date format, two
// blanks and the time format, with any time-zone field (%Z, %z) and the blanks
// before it left out.
std::string GeneratedAtFormat(std::string_view dateFormat, std::string_view timeFormat);

// The text after "! Generate at ": the short date and the long time of the
// locale `localeName` ("" = the user's, from LC_ALL, LC_TIME or LANG; "C" when
// that locale is not installed), without a time-zone name, e.g.
// "05.03.2024  14:07:09" in de_DE or "03/05/24  14:07:09" in C. The program
// and the runner both write it, so a saved listing and a runner's listing of
// the same run agree.
std::string GeneratedAtText(const std::tm& localTime, const std::string& localeName = "");

// The same for the local time now.
std::string CurrentGeneratedAtText();

}  // namespace semitest
