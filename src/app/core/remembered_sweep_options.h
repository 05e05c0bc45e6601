#pragma once

#include <string>
#include <utility>
#include <vector>

#include "measure/core/sweep_options.h"

namespace semitest {

// A dialog's sweep options as the remembered settings keep them: the names
// and texts the run history uses (sweep.powerLimitW, sweep.average, ...), one
// entry per option that is on.
std::vector<std::pair<std::string, std::string>> RememberedSweepOptionTexts(
    const SweepOptions& options);

// Whether `name` is one of those names; if so its value, read strictly, is
// set in `options`. Throws std::invalid_argument with the reason for a text
// the "Sweep options" group cannot hold (not a number, outside the group's
// range, an unknown word).
bool ReadRememberedSweepOption(const std::string& name, const std::string& text,
                               SweepOptions& options);

}  // namespace semitest
