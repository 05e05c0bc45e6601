#include "cli/sweep_option_flags.h"

#include "app/core/command_line.h"
#include "app/core/measure_options.h"
#include "app/core/setup_sweep_options.h"

namespace semitest {
namespace {

double PositiveQuantity(const std::string& option, const std::string& text,
                        QuantityDimension dimension) {
  std::string why;
  const std::optional<double> quantity = PositiveSweepQuantity(text, dimension, &why);
  if (!quantity) throw UsageError(option + " " + why);
  return *quantity;
}

}  // namespace

bool IsSweepOptionFlag(const std::string& name) {
  return name == "--power-limit" || name == "--stop-current" || name == "--stop-ends" ||
         name == "--average" || name == "--log-steps" || name == "--double";
}

bool SweepOptionFlagTakesValue(const std::string& name) {
  return name != "--double";
}

void ApplySweepOptionFlag(const std::string& name, const std::string& value,
                          SweepOptions& options) {
  if (name == "--power-limit") {
    options.powerLimitWatts = PositiveQuantity(name, value, QuantityDimension::kWatt);
  } else if (name == "--stop-current") {
    options.stopCurrentAmps = PositiveQuantity(name, value, QuantityDimension::kAmpere);
  } else if (name == "--stop-ends") {
    if (value != "curve" && value != "run")
      throw UsageError("--stop-ends needs curve or run, not '" + value + "'");
    options.stopEndsRun = value == "run";
  } else if (name == "--average") {
    options.readingsPerPoint = ParseWholeNumberIn(name, value, 1, kMostReadingsPerPoint);
  } else if (name == "--log-steps") {
    options.logStepsPerDecade = ParseWholeNumberIn(name, value, 1, kMostLogStepsPerDecade);
  } else if (name == "--double") {
    options.doubleSweep = true;
  }
}

}  // namespace semitest
