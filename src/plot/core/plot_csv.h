#pragma once

#include <string>

#include "plot/core/plot_model.h"

namespace semitest {

// The data of a drawn listing as CSV (UTF-8, '.' decimals, comma separated,
// LF line ends): one header row naming each column with its unit, then "#"
// comment lines with the run's settings and time (the listing's header lines)
// and the ranges, then one row per point in the order measured, each ending in
// the "At limit" column (1 or 0). The values are the listing's own texts.
std::string PlotCsv(const PlotModel& model, const ListingContext& context);

}  // namespace semitest
