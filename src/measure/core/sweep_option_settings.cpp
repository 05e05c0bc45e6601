#include "measure/core/sweep_option_settings.h"

#include <charconv>
#include <string_view>

namespace semitest {
namespace {

constexpr std::string_view kPowerLimit = "sweep.powerLimitW";
constexpr std::string_view kStopCurrent = "sweep.stopCurrentA";
constexpr std::string_view kStopEnds = "sweep.stopEnds";
constexpr std::string_view kAverage = "sweep.average";
constexpr std::string_view kLogSteps = "sweep.logSteps";
constexpr std::string_view kDouble = "sweep.double";

template <class Number>
Number Read(const std::string& text, Number fallback) {
  Number value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && value >= 0 ? value : fallback;
}

}  // namespace

SettingTexts SweepOptionSettings(const SweepOptions& options) {
  SettingTexts settings;
  const auto add = [&](std::string_view name, std::string value) {
    settings.emplace_back(std::string(name), std::move(value));
  };
  if (options.PowerLimitOn()) add(kPowerLimit, ShortestNumber(options.powerLimitWatts));
  if (options.StopCurrentOn()) {
    add(kStopCurrent, ShortestNumber(options.stopCurrentAmps));
    add(kStopEnds, options.stopEndsRun ? "run" : "curve");
  }
  if (options.AveragingOn()) add(kAverage, std::to_string(options.readingsPerPoint));
  if (options.LogStepsOn()) add(kLogSteps, std::to_string(options.logStepsPerDecade));
  if (options.doubleSweep) add(kDouble, "yes");
  return settings;
}

SweepOptions SweepOptionsFromSettings(const SettingTexts& settings) {
  SweepOptions options;
  for (const auto& [name, value] : settings) {
    if (name == kPowerLimit) {
      options.powerLimitWatts = Read(value, 0.0);
    } else if (name == kStopCurrent) {
      options.stopCurrentAmps = Read(value, 0.0);
    } else if (name == kStopEnds) {
      options.stopEndsRun = value == "run";
    } else if (name == kAverage) {
      options.readingsPerPoint = Read(value, 1);
    } else if (name == kLogSteps) {
      options.logStepsPerDecade = Read(value, 0);
    } else if (name == kDouble) {
      options.doubleSweep = value == "yes";
    }
  }
  return options;
}

}  // namespace semitest
