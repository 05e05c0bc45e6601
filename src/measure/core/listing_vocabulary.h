#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace semitest {

// The texts of a measurement listing that the sweeps write and the graph's
// reader recognises a listing by: one home, so the two cannot drift apart.

// The two credit comment lines that open every listing.
inline constexpr const char* kListingCreditLine1 =
    "! semitest 1.1 - semiconductor static characteristics measurement";
inline constexpr const char* kListingCreditLine2 =
    "! two-channel curve tracer: CH1 +-10V/500mA, CH2 +-10V/12.5mA";

// Followed by the date and time of the run.
inline constexpr const char* kGeneratedAtLabel = "! Generate at ";

// The small-signal and auto-range diode listings: followed by CH2's maximum
// current ("###0.00"), two blanks and its unit.
inline constexpr const char* kCH2MeasuredDataLabel = "! Measured Data: Use CH2 0-";
// The power diode listing.
inline constexpr const char* kCH1MeasuredDataLine = "! Measured Data: Use CH1 (0-500mA)";
// The transistor and FET listings.
inline constexpr const char* kBothChannelsMeasuredDataLine =
    "! Measured Data: Use CH1 (0-500mA) and CH2(0-12.5mA)";

// The auto-range listing's title line.
inline constexpr const char* kAutoRangeTitleLine = "! PN Junction parameter measure ";

// Labels of the header lines that count the points of a sweep (PointsLine).
inline constexpr const char* kPointsLabel = "Number of the Points";
inline constexpr const char* kMeasPointsLabel = "Number of the Meas Points";
inline constexpr const char* kPointsPerRangeLabel = "Number of the Points/Range";

// The auto-range listing names its ranges "Range0" to "Range7", in its header
// and at the end of each data line.
inline constexpr const char* kAutoRangeTag = "Range";
// The full scale of each of them, in mA: Range0 is the 4.2 uA range, Range7
// the 12.5 mA range.
inline constexpr std::array<double, 8> kAutoRangeFullScalesMa = {0.0042, 0.0125, 0.042, 0.125,
                                                                 0.42,   1.25,   4.2,   12.5};

// Column titles. The small-signal diode's carry the unit of the CH2 range;
// the auto-range's keep both unit slots empty (its columns hold mA).
std::string SmallDiodeColumnTitle(std::string_view unit);
inline constexpr const char* kPowerDiodeColumnTitle =
    "Set_V(V)    , Set_I(mA)    ,Measured_V(V), Measured_I(mA)";
inline constexpr const char* kAutoRangeColumnTitle =
    "Set_V(V)    , Set_I()     ,Measured_V(V), Measured_I()";
inline constexpr const char* kTransistorColumnTitle =
    "BaseSETCurrent , CollectorSET_V(V) ,BaseMeasured_V(V) , BaseMeasured_I   ,  "
    "CollectorMeasured_V(V), CollectorMeasured_I(mA) ";
inline constexpr const char* kPowerFetColumnTitle =
    "GateSet_V(V)   ,  DrainSet_V(V)  , GateMeasured_V(V)  , GateMeasured_I , "
    "Drain_Measured_V(V) , DrainMeasured_I(mA)";
inline constexpr const char* kSmallFetColumnTitle =
    "GateSet_V(V) ,DrainSet_V(V) ,GateMeasured_V(V),GateMeasured_I  ,DrainMeasured_V(V),"
    "DrainMeasured_I(mA)";

// "! " + label padded with blanks to labelWidth + ":  " + value, so that the
// colons of lines built with the same width line up.
std::string HeaderLine(std::string_view label, std::size_t labelWidth, std::string_view value);

// "! " + label + " :  " + points + " pts".
std::string PointsLine(std::string_view label, int32_t points);

// Whether `line` is a header line whose label begins with `label`.
bool IsHeaderLineOf(std::string_view line, std::string_view label);

}  // namespace semitest
