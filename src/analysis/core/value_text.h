#pragma once

#include <optional>
#include <string>

#include "analysis/core/extraction.h"

namespace semitest::analysis {

// "1.234 mA", "47.1 kΩ", "1.752": a value with the SI prefix that keeps its
// mantissa between 1 and 1000, for units that take one (A, V, S, Ω); other
// units ("", "1/V") are written plainly.
std::string SiText(double value, const std::string& unit);

// "[1.1, 1.3] mA": an interval in the prefix its value is written with.
std::string SiIntervalText(double value, double low, double high, const std::string& unit);

// A number as an operator types it for a quantity in `unit`: "1e-3", "1m",
// "1 mA", "500 uA", "0.5V". nullopt for anything else (another unit, an
// unknown prefix, trailing words, not finite).
std::optional<double> ParseSiNumber(const std::string& text, const std::string& unit);

// Every value as a tab-separated table with a title line: name, value, unit,
// low, high, method (the reason, for a value not determined).
std::string ExtractionTable(const Extraction& extraction);

}  // namespace semitest::analysis
