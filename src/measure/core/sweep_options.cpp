#include "measure/core/sweep_options.h"

#include <charconv>

namespace semitest {

bool SweepOptions::AnyOn() const {
  return PowerLimitOn() || StopCurrentOn() || AveragingOn() || LogStepsOn() || doubleSweep;
}

std::string ShortestNumber(double value) {
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::string("?");
}

std::vector<std::string> SweepOptionHeaderLines(const SweepOptions& options,
                                                const SupplyChannel& main) {
  namespace text = sweep_option_text;
  const std::string channel = " on CH" + std::to_string(main.number);
  std::vector<std::string> lines;
  const auto add = [&](const std::string& line) { lines.push_back(text::kHeaderLabel + line); };
  if (options.PowerLimitOn())
    add(text::kPowerLimit + ShortestNumber(options.powerLimitWatts) + " W" + channel);
  if (options.StopCurrentOn()) {
    add("stop current " + ShortestNumber(options.stopCurrentAmps) + " A" + channel + ", ends the " +
        (options.stopEndsRun ? "run" : "curve"));
  }
  if (options.AveragingOn()) {
    add(text::kAveraging + std::to_string(options.readingsPerPoint) +
        " readings per point; last column: standard deviation of the measured current");
  }
  if (options.LogStepsOn())
    add("log steps " + std::to_string(options.logStepsPerDecade) + " points per decade");
  if (options.doubleSweep) add("double sweep, there and back");
  return lines;
}

}  // namespace semitest
