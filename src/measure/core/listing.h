#pragma once

#include <string>

#include "measure/core/listing_vocabulary.h"
#include "measure/core/sweep_host.h"

namespace semitest {

// "! Generate at " + short date + two blanks + long time, from the host.
std::string GeneratedAtLine(GeneratedAtSource& source);

// Appends the credit lines and the "! Generate at " line.
void AppendListingHead(const SweepHost& host);

}  // namespace semitest
