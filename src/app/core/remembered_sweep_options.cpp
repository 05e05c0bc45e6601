#include "app/core/remembered_sweep_options.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "measure/core/sweep_option_settings.h"

namespace semitest {
namespace {

// The highest values the "Sweep options" group offers.
constexpr double kMostPowerLimitWatts = 10;
constexpr double kMostStopCurrentAmps = 0.5;

double NumberFromZeroTo(const std::string& text, double highest) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value))
    throw std::invalid_argument("not a number");
  if (value < 0 || value > highest)
    throw std::invalid_argument("not from 0 to " + ShortestNumber(highest));
  return value;
}

int WholeNumberIn(const std::string& text, int lowest, int highest) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end)
    throw std::invalid_argument("not a whole number");
  if (value < lowest || value > highest) {
    throw std::invalid_argument("not from " + std::to_string(lowest) + " to " +
                                std::to_string(highest));
  }
  return value;
}

bool OneOf(const std::string& text, const char* no, const char* yes) {
  if (text == yes) return true;
  if (text == no) return false;
  throw std::invalid_argument(std::string("neither ") + no + " nor " + yes);
}

}  // namespace

std::vector<std::pair<std::string, std::string>> RememberedSweepOptionTexts(
    const SweepOptions& options) {
  return SweepOptionSettings(options);
}

bool ReadRememberedSweepOption(const std::string& name, const std::string& text,
                               SweepOptions& options) {
  if (name == "sweep.powerLimitW") {
    options.powerLimitWatts = NumberFromZeroTo(text, kMostPowerLimitWatts);
  } else if (name == "sweep.stopCurrentA") {
    options.stopCurrentAmps = NumberFromZeroTo(text, kMostStopCurrentAmps);
  } else if (name == "sweep.stopEnds") {
    options.stopEndsRun = OneOf(text, "curve", "run");
  } else if (name == "sweep.average") {
    options.readingsPerPoint = WholeNumberIn(text, 1, kMostReadingsPerPoint);
  } else if (name == "sweep.logSteps") {
    options.logStepsPerDecade = WholeNumberIn(text, 0, kMostLogStepsPerDecade);
  } else if (name == "sweep.double") {
    options.doubleSweep = OneOf(text, "no", "yes");
  } else {
    return false;
  }
  return true;
}

}  // namespace semitest
