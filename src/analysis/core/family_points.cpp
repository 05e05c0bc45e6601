#include "analysis/core/family_points.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "analysis/core/junction_points.h"
#include "analysis/core/line_fit.h"
#include "plot/core/compliance.h"

namespace semitest::analysis {

namespace {

double ParameterScale(const PlotModel& model) {
  if (model.kind != ListingKind::Transistor) return 1;  // gate volts
  return AmpsPerUnit(model.parameterUnit);
}

}  // namespace

std::optional<Family> ReadFamily(const PlotModel& model, std::string* why) {
  const double toAmps = AmpsPerCurrentUnit(model);
  const double toParameter = ParameterScale(model);
  if (toAmps == 0 || toParameter == 0) {
    *why = "the listing does not state its current unit; give the range it was measured on";
    return std::nullopt;
  }
  double extreme = 0;
  for (const Curve& curve : model.curves)
    for (const PlotPoint& point : curve.points)
      if (std::fabs(point.volts) > std::fabs(extreme)) extreme = point.volts;
  Family family;
  family.polarity = extreme < 0 ? -1 : 1;
  bool first = true;
  for (const Curve& curve : model.curves) {
    FamilyCurve converted{curve.parameter * toParameter * family.polarity, {}};
    for (const PlotPoint& point : curve.points) {
      const double volts = point.volts * family.polarity;
      converted.points.push_back(
          {volts, point.current * toAmps * family.polarity, AtLimit(model, curve, point)});
      family.voltsLow = first ? volts : std::min(family.voltsLow, volts);
      family.voltsHigh = first ? volts : std::max(family.voltsHigh, volts);
      first = false;
      ++family.pointCount;
    }
    std::sort(converted.points.begin(), converted.points.end(),
              [](const FamilyPoint& a, const FamilyPoint& b) { return a.volts < b.volts; });
    if (!converted.points.empty()) family.curves.push_back(std::move(converted));
  }
  std::sort(family.curves.begin(), family.curves.end(),
            [](const FamilyCurve& a, const FamilyCurve& b) { return a.parameter < b.parameter; });
  if (family.curves.empty()) {
    *why = "the listing has no points";
    return std::nullopt;
  }
  return family;
}

bool NearLimit(const FamilyCurve& curve, double volts) {
  for (std::size_t i = 0; i + 1 < curve.points.size(); ++i)
    if (curve.points[i].volts <= volts && volts <= curve.points[i + 1].volts)
      return curve.points[i].atLimit || curve.points[i + 1].atLimit;
  return false;
}

std::string VoltsText(double volts) {
  char text[32];
  std::snprintf(text, sizeof text, "%g V", volts);
  return text;
}

CurveMean MeanOverCurves(const std::vector<double>& values) {
  const double count = static_cast<double>(values.size());
  CurveMean result;
  for (const double value : values) result.mean += value;
  result.mean /= count;
  double squares = 0;
  for (const double value : values) squares += (value - result.mean) * (value - result.mean);
  result.spread = std::sqrt(squares / (count - 1));
  const double half = StudentT95(values.size() - 1) * result.spread / std::sqrt(count);
  result.low = result.mean - half;
  result.high = result.mean + half;
  return result;
}

std::optional<double> Interpolate(const std::vector<std::pair<double, double>>& xy, double x) {
  if (xy.empty() || x < xy.front().first || x > xy.back().first) return std::nullopt;
  const auto above = std::lower_bound(
      xy.begin(), xy.end(), x, [](const auto& point, double at) { return point.first < at; });
  if (above->first == x || above == xy.begin()) return above->second;
  const auto below = above - 1;
  const double weight = (x - below->first) / (above->first - below->first);
  return below->second + weight * (above->second - below->second);
}

std::optional<double> AmpsAt(const FamilyCurve& curve, double volts) {
  std::vector<std::pair<double, double>> xy;
  xy.reserve(curve.points.size());
  for (const FamilyPoint& point : curve.points) xy.emplace_back(point.volts, point.amps);
  return Interpolate(xy, volts);
}

}  // namespace semitest::analysis
