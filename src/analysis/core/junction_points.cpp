#include "analysis/core/junction_points.h"

#include <algorithm>
#include <cmath>

#include "plot/core/compliance.h"

namespace semitest::analysis {

double AmpsPerCurrentUnit(const PlotModel& model) {
  return AmpsPerUnit(model.currentUnit);
}

double AmpsPerUnit(const std::string& unit) {
  if (unit == "A") return 1;
  if (unit == "mA") return 1e-3;
  if (unit == "uA" || unit == "µA" || unit == "μA") return 1e-6;
  if (unit == "nA") return 1e-9;
  return 0;
}

std::vector<JunctionPoint> ForwardJunctionPoints(const PlotModel& model) {
  const double toAmps = AmpsPerCurrentUnit(model);
  std::vector<JunctionPoint> points;
  for (const Curve& curve : model.curves) {
    const double countAmps = curve.fullScale / kCountsAtFullScale * toAmps;
    const double ampsStep = std::max(countAmps, curve.printedStep * toAmps);
    for (const PlotPoint& point : curve.points) {
      const double amps = point.current * toAmps;
      if (point.volts <= 0 || amps <= 0) continue;
      if (countAmps > 0 && amps < kNoiseFloorCounts * countAmps) continue;
      if (AtLimit(model, curve, point)) continue;
      points.push_back({point.volts, amps, kVoltsPerCount, ampsStep});
    }
  }
  std::sort(points.begin(), points.end(),
            [](const JunctionPoint& a, const JunctionPoint& b) { return a.volts < b.volts; });
  return points;
}

}  // namespace semitest::analysis
