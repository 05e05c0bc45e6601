#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "measure/core/parameter_view.h"
#include "measure/core/sweep.h"

namespace semitest {

// The options that set a measurement up, read alike by the runner
// (`semitest-cli measure`) and the windowed program. Each throws UsageError
// (app/core/command_line.h) with the message both programs print.

// The KIND names, in the Device Type menu's order.
inline constexpr const char* kMeasureKindNames[] = {
    "diode-ch2", "diode-autorange",    "diode-ch1",          "transistor", "power-fet",
    "small-fet", "fet-transfer-power", "fet-transfer-small", "bjt-gummel"};

// The highest index --ch1-range and --ch2-range take (the lowest is 0).
inline constexpr int kCH1RangeHighest = 15;
inline constexpr int kCH2RangeHighest = 7;

std::optional<DeviceType> DeviceTypeOfKind(std::string_view kind);
// "diode-ch2, diode-autorange, ...", for messages.
std::string KindList();
DeviceType ParseKind(const std::string& kind);

// A whole number from `lowest` to `highest`, the value of `option`.
int ParseWholeNumberIn(std::string_view option, const std::string& text, int lowest, int highest);

// The simulator's reading noise (--sim-noise COUNTS, 0 to 1000 counts, a
// finite number in C-locale notation) and where its generator starts
// (--sim-seed N).
inline constexpr double kSimNoiseHighest = 1000;
double ParseSimNoise(std::string_view option, const std::string& text);
uint32_t ParseSimSeed(std::string_view option, const std::string& text);

// --set NAME=TEXT, as name and text.
using BoxSetting = std::pair<std::string, std::string>;
BoxSetting ParseBoxSetting(const std::string& assignment);

// The texts the dialog of `type` (named `kind` in messages) holds at start,
// with `settings` applied in order; refuses a name the dialog does not have.
ParameterTextMap DialogTextsWithSettings(DeviceType type, const std::string& kind,
                                         const std::vector<BoxSetting>& settings);

}  // namespace semitest
