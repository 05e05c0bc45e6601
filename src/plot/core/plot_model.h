#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace semitest {

// The measurements whose listings can be drawn, in the order of the Device
// Type menu (DeviceType): the six, then the transfer curves.
enum class ListingKind {
  SmallDiode,
  DiodeAutoRange,
  PowerDiode,
  Transistor,
  PowerFet,
  SmallFet,
  PowerFetTransfer,
  SmallFetTransfer,
  Gummel,
};

// semitest-cli's KIND name of each measurement ("diode-ch2", ...).
const char* ListingKindName(ListingKind kind);

struct PlotModel;
// A title for the picture: what was measured and when ("Transistor,
// 2026/12/13  1:10:59").
std::string PlotTitle(const PlotModel& model);

// What the lines of a listing do not say but a live run knows: the range
// indexes sent for the run. A saved listing is read without them.
struct ListingContext {
  std::optional<int> ch1Range;
  std::optional<int> ch2Range;
};

// One measured point as drawn: measured voltage against measured current.
struct PlotPoint {
  double volts = 0;    // x: the measured voltage, V
  double current = 0;  // y: the measured current, in the model's current unit
  double setVolts = 0;
  // The current limit in force at this point in the current unit; NaN when the
  // listing does not state it (the families: see CompliancePolicy).
  double limit = 0;
  std::size_t row = 0;  // index into PlotModel::rows
};

// One curve: a diode's whole run, one base current, one gate voltage, or one
// range of the auto-range sweep.
struct Curve {
  std::string label;     // "Ib = 20.000 uA", "Vgs = -2.500 V", "Range 3 (125 uA)"; "" for diodes
  double parameter = 0;  // the base current, gate voltage or range number of the curve
  int range = -1;        // the auto-range sweep's range number, -1 otherwise
  // The full scale of the range that measured the current, in the current
  // unit (0 when unknown), and the step of its printed values: the compliance
  // band is made of them.
  double fullScale = 0;
  double printedStep = 0.001;
  std::vector<PlotPoint> points;
  // A double sweep's way back starts at this point (drawn dashed); none
  // when the curve has no way back.
  std::optional<std::size_t> returnStart;
};

// Everything drawn from one listing.
struct PlotModel {
  ListingKind kind = ListingKind::SmallDiode;
  std::string xAxis = "Voltage (V)";
  std::string yAxis = "Current (mA)";
  std::string currentUnit = "mA";    // of PlotPoint::current; "" when the listing does not say
  std::string parameterUnit;         // of Curve::parameter: the base current's unit, "V", ""
  std::string parameterName;         // "Ib", "Vgs", "Range"; "" for diodes
  bool logCurrent = false;           // the auto-range sweep: |I| on a logarithmic axis
  std::vector<std::string> header;   // the comment lines before the column titles
  std::vector<std::string> columns;  // the CSV column titles, with units
  // The data lines' values, as written ('.' decimals), one row per point; the
  // auto-range sweep's range number is the first value.
  std::vector<std::vector<std::string>> rows;
  std::vector<Curve> curves;
  // The families' current limit, found from the points where the supply
  // could not hold its voltage; NaN until such a point arrives.
  double familyLimit = std::numeric_limits<double>::quiet_NaN();
  std::size_t pointCount = 0;
  // The sweep options the listing states: the power limit (W, 0 when none)
  // drawn as a hyperbola, whether each data line ends in the standard
  // deviation of the averaged current, and why curves ended early ("Curve
  // ended: ...", "Run ended: ...", in listing order).
  double powerLimitWatts = 0;
  bool spreadColumn = false;
  std::vector<std::string> curveEnds;
};

// Whether two models are drawn on the same axes: the same quantities and
// units, on the same scale. A run of another kind does not belong in a plot.
inline bool SameAxes(const PlotModel& a, const PlotModel& b) {
  return a.xAxis == b.xAxis && a.yAxis == b.yAxis && a.logCurrent == b.logCurrent;
}

}  // namespace semitest
