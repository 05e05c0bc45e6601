#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "measure/core/sweep_host.h"

namespace semitest {

// The two credit comment lines that open every listing.
inline constexpr const char* kListingCreditLine1 =
    "! semitest 1.1 - semiconductor static characteristics measurement";
inline constexpr const char* kListingCreditLine2 =
    "! two-channel curve tracer: CH1 +-10V/500mA, CH2 +-10V/12.5mA";

// "! Generate at " + short date + two blanks + long time, from the host.
std::string GeneratedAtLine(SweepHost& host);

// Appends the credit lines and the "! Generate at " line.
void AppendListingHead(SweepHost& host);

// "! " + label padded with blanks to labelWidth + ":  " + value, so that the
// colons of lines built with the same width line up.
std::string HeaderLine(std::string_view label, std::size_t labelWidth, std::string_view value);

}  // namespace semitest
