#include "plot/core/cursor_readout.h"

#include <cmath>
#include <limits>

namespace semitest {
namespace {

double Axis(double value, bool log) {
  if (!log) return value;
  const double magnitude = std::fabs(value);
  return magnitude > 0 ? std::log10(magnitude) : -std::numeric_limits<double>::infinity();
}

// (ΔI of the neighbouring curves at the cursor's voltage, Δparameter).
std::optional<std::pair<double, double>> NeighbourDifference(const PlotModel& model,
                                                             PointRef cursor) {
  if (model.curves.size() < 2 || cursor.curve >= model.curves.size()) return std::nullopt;
  const std::size_t other =
      cursor.curve + 1 < model.curves.size() ? cursor.curve + 1 : cursor.curve - 1;
  const Curve& here = model.curves[cursor.curve];
  const Curve& there = model.curves[other];
  if (cursor.point >= here.points.size()) return std::nullopt;
  const double volts = here.points[cursor.point].volts;
  const std::optional<double> a = CurrentAt(here, volts);
  const std::optional<double> b = CurrentAt(there, volts);
  if (!a || !b || there.parameter == here.parameter) return std::nullopt;
  return std::make_pair(*b - *a, there.parameter - here.parameter);
}

}  // namespace

std::optional<PointRef> NearestPoint(const PlotModel& model, double x, double y, double xPerPixel,
                                     double yPerPixel, bool logY) {
  std::optional<PointRef> best;
  double bestDistance = std::numeric_limits<double>::infinity();
  const double yAt = Axis(y, logY);
  for (std::size_t c = 0; c < model.curves.size(); ++c) {
    const auto& points = model.curves[c].points;
    for (std::size_t p = 0; p < points.size(); ++p) {
      const double dx = (points[p].volts - x) / xPerPixel;
      const double dy = (Axis(points[p].current, logY) - yAt) / yPerPixel;
      const double distance = dx * dx + dy * dy;
      if (distance < bestDistance) {
        bestDistance = distance;
        best = PointRef{c, p};
      }
    }
  }
  return best;
}

std::optional<double> AmperesPerUnit(const std::string& unit) {
  if (unit == "mA") return 1e-3;
  if (unit == "uA") return 1e-6;
  if (unit == "A") return 1.0;
  return std::nullopt;
}

DeltaReadout Delta(const PlotModel& model, PointRef a, PointRef b) {
  const PlotPoint& pa = model.curves.at(a.curve).points.at(a.point);
  const PlotPoint& pb = model.curves.at(b.curve).points.at(b.point);
  DeltaReadout readout;
  readout.deltaVolts = pb.volts - pa.volts;
  readout.deltaCurrent = pb.current - pa.current;
  const std::optional<double> amperes = AmperesPerUnit(model.currentUnit);
  // Two curves at one voltage differ by their parameter, not by a
  // resistance: 0 Ω there would mislead.
  const bool acrossCurves = a.curve != b.curve;
  if (amperes && readout.deltaCurrent != 0 && !(acrossCurves && readout.deltaVolts == 0))
    readout.ohms = readout.deltaVolts / (readout.deltaCurrent * *amperes);
  return readout;
}

std::optional<double> CurrentAt(const Curve& curve, double volts) {
  const auto& points = curve.points;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (points[i].volts == volts) return points[i].current;
    if (i + 1 == points.size()) break;
    const PlotPoint& a = points[i];
    const PlotPoint& b = points[i + 1];
    if ((a.volts < volts && volts < b.volts) || (b.volts < volts && volts < a.volts)) {
      return a.current + (b.current - a.current) * (volts - a.volts) / (b.volts - a.volts);
    }
  }
  return std::nullopt;
}

std::optional<double> Hfe(const PlotModel& model, PointRef cursor) {
  if (model.kind != ListingKind::Transistor) return std::nullopt;
  const std::optional<double> collector = AmperesPerUnit(model.currentUnit);
  const std::optional<double> base = AmperesPerUnit(model.parameterUnit);
  const auto difference = NeighbourDifference(model, cursor);
  if (!collector || !base || !difference) return std::nullopt;
  return difference->first * *collector / (difference->second * *base);
}

std::optional<double> Gm(const PlotModel& model, PointRef cursor) {
  if (model.kind != ListingKind::PowerFet && model.kind != ListingKind::SmallFet)
    return std::nullopt;
  const std::optional<double> drain = AmperesPerUnit(model.currentUnit);
  const auto difference = NeighbourDifference(model, cursor);
  if (!drain || !difference) return std::nullopt;
  return difference->first * *drain / difference->second;
}

}  // namespace semitest
