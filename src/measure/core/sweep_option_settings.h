#pragma once

#include <string>
#include <utility>
#include <vector>

#include "measure/core/sweep_options.h"

namespace semitest {

// The options as name/value texts, as the run history keeps them with the
// dialog's boxes: one entry per option that is on, none when all are off.
// Names: sweep.powerLimitW, sweep.stopCurrentA, sweep.stopEnds (curve|run),
// sweep.average, sweep.logSteps, sweep.double (yes).
using SettingTexts = std::vector<std::pair<std::string, std::string>>;
SettingTexts SweepOptionSettings(const SweepOptions& options);

// The options back from such entries; other names are passed over, and a
// value that does not read leaves its option off.
SweepOptions SweepOptionsFromSettings(const SettingTexts& settings);

}  // namespace semitest
