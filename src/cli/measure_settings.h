#pragma once

#include <vector>

#include "app/core/measure_options.h"
#include "cli/cli_options.h"

namespace semitest {

// What `measure` runs with: the options given, on top of a --setup file's
// settings when there is one.
struct MeasureSettings {
  CliOptions options;  // KIND, ranges, wait time, label and note filled from the setup
  DeviceType type{};
  // The box texts in the order they apply: the setup's boxes (when its kind
  // is the one measured), then --set and the named options in command-line
  // order, the named ones converted into the boxes' units.
  std::vector<BoxSetting> boxTexts;
};

// Throws UsageError: a setup that cannot be read (the message names the
// file), an unknown KIND, a named option the KIND does not have, a value the
// box cannot take.
MeasureSettings ResolveMeasureSettings(const CliOptions& given);

}  // namespace semitest
